#include "launcher/ui/icon_pixels.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

TEST(IconPixels, TheTextureHasAsManyPixelsAsTheSidebarShows) {
  EXPECT_EQ(IconTextureSize(1.0f), 84);
  EXPECT_EQ(IconTextureSize(1.5f), 126);
  EXPECT_EQ(IconTextureSize(1.75f), 147);
  EXPECT_EQ(IconTextureSize(1.25f), 105);
}

std::vector<std::uint8_t> Image(int n, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(n) * n * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = r;
    pixels[i + 1] = g;
    pixels[i + 2] = b;
    pixels[i + 3] = a;
  }
  return pixels;
}

TEST(IconPixels, ResizingAveragesTheCoveredAreaByAlpha) {
  // A flat colour stays that colour at any size, down or up.
  for (int to : {1, 3, 84, 300}) {
    EXPECT_EQ(ResizeRgba(Image(256, 200, 30, 60, 255), 256, to), Image(to, 200, 30, 60, 255)) << to;
  }
  // Opaque red and transparent pixels make half-transparent red: the transparent pixels' colour
  // must not tint the edge.
  // 2 x 2: an opaque red row over a transparent blue and green one.
  std::vector<std::uint8_t> pair = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0};
  EXPECT_EQ(ResizeRgba(pair, 2, 1), (std::vector<std::uint8_t>{255, 0, 0, 128}));
  // A 4 x 4 checker of black and white averages to grey when halved twice.
  std::vector<std::uint8_t> checker = Image(4, 0, 0, 0, 255);
  for (std::size_t i = 0; i < 16; ++i) {
    if ((i / 4 + i % 4) % 2 == 1) checker[4 * i] = checker[4 * i + 1] = checker[4 * i + 2] = 255;
  }
  EXPECT_EQ(ResizeRgba(checker, 4, 2), Image(2, 128, 128, 128, 255));
  EXPECT_TRUE(ResizeRgba(checker, 3, 2).empty());  // not 3 x 3 pixels
  EXPECT_TRUE(ResizeRgba(checker, 4, 0).empty());
}

}  // namespace
}  // namespace launcher
