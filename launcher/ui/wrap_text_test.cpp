#include "launcher/ui/wrap_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/ui/palette.h"
#include "testing/screens/headless_ui.h"

namespace launcher {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

TEST(BreakAtSpaces, LinesEndOnlyBetweenWordsAndFitTheWidth) {
  testing_support::HeadlessUi ui;
  ui.Frame([] {});
  const TextStyle body{FontRole::Body, 15, ColText};
  const std::string text =
      "This is the right release (media ID 5A3C9E17) but default.xex has been modified or is damaged. Use an "
      "unmodified copy, from 7D31A0F2C4B98E6650D2.data next to it.";
  // From the widest word (which fits a line of its own) to the whole text.
  for (float width = MeasureText(body, "7D31A0F2C4B98E6650D2.data").x; width < MeasureText(body, text).x; width += 13) {
    const std::string broken = BreakAtSpaces(body, text, width);
    std::string joined;
    for (const std::string& line : Lines(broken)) {
      EXPECT_LE(MeasureText(body, line).x, width) << line;
      EXPECT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ') << "[" << line << "]";
      joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text) << "at " << width;  // every break replaced one space, nothing else
  }
}

TEST(BreakAtSpaces, KeepsWhatFitsItsOwnBreaksAndAnOverlongWord) {
  testing_support::HeadlessUi ui;
  ui.Frame([] {});
  const TextStyle body{FontRole::Body, 15, ColText};
  EXPECT_EQ(BreakAtSpaces(body, "Short text.", 1000), "Short text.");
  EXPECT_EQ(BreakAtSpaces(body, "One\n\nTwo", 1000), "One\n\nTwo");
  // The built-in font of the test is monospaced: "the folder" and "next to it" are as wide.
  EXPECT_EQ(BreakAtSpaces(body, "the folder 7D31A0F2C4B98E6650D2.data next to it", MeasureText(body, "the folder").x),
            "the folder\n7D31A0F2C4B98E6650D2.data\nnext to it");
}

// A download's address is one word wider than any line: it breaks after a "/" only, never inside
// a name or a version.
TEST(BreakAtSpaces, AnAddressTooLongForALineBreaksOnlyAfterASlash) {
  testing_support::HeadlessUi ui;
  ui.Frame([] {});
  const TextStyle body{FontRole::Body, 16.5f, ColBad};
  const std::string text =
      "Download failed (no connection?): https://github.com/llvm/llvm-project/releases/download/llvmorg-19.1.5/"
      "clang%2Bllvm-19.1.5-x86_64-pc-windows-msvc.tar.xz";
  const float widest_part = MeasureText(body, "clang%2Bllvm-19.1.5-x86_64-pc-windows-msvc.tar.xz").x;
  for (float width = widest_part; width < MeasureText(body, text).x; width += 11) {
    const std::vector<std::string> lines = Lines(BreakAtSpaces(body, text, width));
    ASSERT_GT(lines.size(), 1u);
    std::size_t at = 0;  // where each line starts in `text`
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LE(MeasureText(body, lines[i]).x, width) << lines[i];
      ASSERT_EQ(text.compare(at, lines[i].size(), lines[i]), 0) << "at " << width << ": " << lines[i];
      at += lines[i].size();
      if (i + 1 == lines.size()) break;
      if (text[at] == ' ') {
        ++at;  // broken between words
      } else {
        EXPECT_EQ(lines[i].back(), '/') << "broken inside a part of the address at " << width << ": " << lines[i];
      }
    }
    EXPECT_EQ(at, text.size());
  }
}

}  // namespace
}  // namespace launcher
