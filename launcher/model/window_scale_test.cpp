#include "launcher/model/window_scale.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

// The launcher's client area (1040 x 680) and a frame of a caption 32 and borders 2 at 100 %.
PixelSize WindowAt(float scale) {
  return {static_cast<long>(1040 * scale) + static_cast<long>(4 * scale),
          static_cast<long>(680 * scale) + static_cast<long>(34 * scale)};
}

TEST(FittingScale, TheDpiScaleUnlessTheWindowWouldNotFitTheWorkArea) {
  struct Case {
    float dpi;
    PixelSize work;
    float expected;
  };
  const Case cases[] = {
      {1.0f, {1920, 1040}, 1.0f},
      {1.5f, {1920, 1080}, 1.5f},   // 1566 x 1071 fits
      {1.75f, {1920, 1080}, 1.5f},  // 1827 x 1249 does not
      {1.75f, {2560, 1400}, 1.75f},
      {2.0f, {1920, 1080}, 1.5f},
      {1.6f, {1920, 1080}, 1.5f},  // between the steps: the step below that fits
      {1.25f, {1024, 700}, 1.0f},  // nothing fits: never below 1
      {1.0f, {800, 600}, 1.0f},
      {3.0f, {3840, 2160}, 3.0f},
      {3.0f, {3840, 2100}, 2.75f},
      {2.4f, {2400, 1700}, 2.25f},  // the quarter step below, not the half step or the DPI scale's
      // A Steam Deck's 1280 x 800 screen, its taskbar taking 48: at its desktop scales 1.0 and 1.5
      // the window is drawn at 1.0 (1044 x 714).
      {1.0f, {1280, 752}, 1.0f},
      {1.5f, {1280, 752}, 1.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(FittingScale(c.dpi, c.work, WindowAt), c.expected) << c.dpi << " on " << c.work.height;
  }
}

}  // namespace
}  // namespace launcher
