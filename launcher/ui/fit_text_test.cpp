/*
 * Checks FitToWidth against measured widths under a headless UI: one test covers how much text is
 * kept and from which end, the other that no character is split.
 */
#include "launcher/ui/fit_text.h"

#include <gtest/gtest.h>

#include "launcher/platform/utf8.h"
#include "launcher/ui/palette.h"
#include "testing/screens/headless_ui.h"

namespace launcher {
namespace {

TEST(FitToWidth, TakesCharactersOutOfTheMiddleUntilTheTextFits) {
  testing_support::HeadlessUi ui;
  ui.Frame([] {});
  const TextStyle mono{FontRole::Mono, 13.5f, ColMuted};
  const std::string path = "C:\\Users\\Someone\\Downloads\\Xbox 360\\Ravenfall II\\7D31A0F2C4B98E6650D2";
  const float whole = MeasureText(mono, path).x;
  EXPECT_EQ(FitToWidth(mono, path, whole), path);

  for (float width : {0.8f * whole, 0.5f * whole, 0.2f * whole}) {
    const std::string fitted = FitToWidth(mono, path, width);
    EXPECT_LE(MeasureText(mono, fitted).x, width) << fitted;
    // The path holds no "..." of its own, so the first match is the inserted gap.
    const std::size_t dots = fitted.find("...");
    ASSERT_NE(dots, std::string::npos) << fitted;
    EXPECT_EQ(path.substr(0, dots), fitted.substr(0, dots));  // the start is kept...
    const std::string tail = fitted.substr(dots + 3);
    EXPECT_EQ(path.substr(path.size() - tail.size()), tail);  // ...and the end, the larger part
    // Of 10 characters kept, 10 / 3 = 3 lead and 7 trail. The path is ASCII, so bytes count
    // characters here.
    EXPECT_GE(tail.size(), dots);
    // One character more would not fit: as much as possible is kept.
    EXPECT_GT(MeasureText(mono, path.substr(0, dots) + "..." + path.substr(path.size() - tail.size() - 1)).x, width);
  }
}

TEST(FitToWidth, CutsBetweenUtf8Characters) {
  testing_support::HeadlessUi ui;
  ui.Frame([] {});
  const TextStyle body{FontRole::Body, 15, ColText};
  const std::string text =
      "C:\\Spiele\\\xC3\xBC\xC3\xA4\xC3\xB6\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\\Ravenfall \xE2\x80\x94 II";
  // Widening by 7 pixels a step moves both cuts through the two- and three-byte characters.
  for (float width = 20; width < MeasureText(body, text).x; width += 7) {
    EXPECT_TRUE(IsValidUtf8(FitToWidth(body, text, width))) << width;
  }
}

}  // namespace
}  // namespace launcher
