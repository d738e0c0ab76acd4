#include "launcher/ui/row_layout.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

TEST(RowLayout, ItemsThatWouldPassTheEndStartTheNextLine) {
  struct Case {
    std::vector<float> widths;
    std::vector<ImVec2> expected;  // from (10, 100), ending at 300, gap 10, lines 50 apart
  };
  const Case cases[] = {
      {{100, 180}, {{10, 100}, {120, 100}}},  // ends at exactly 300: fits
      {{100, 181}, {{10, 100}, {10, 150}}},   // one pixel over
      {{400, 50}, {{10, 100}, {10, 150}}},    // too wide for any line: a line of its own
      {{100, 100, 100, 50}, {{10, 100}, {120, 100}, {10, 150}, {120, 150}}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<ImVec2> at = LayOutRow(c.widths, ImVec2(10, 100), 300, 10, 50);
    ASSERT_EQ(at.size(), c.expected.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
      EXPECT_FLOAT_EQ(at[i].x, c.expected[i].x) << i;
      EXPECT_FLOAT_EQ(at[i].y, c.expected[i].y) << i;
    }
    const int lines = c.expected.empty() ? 1 : static_cast<int>((c.expected.back().y - 100) / 50) + 1;
    EXPECT_EQ(RowLines(c.widths, 290, 10), lines);
  }
}

}  // namespace
}  // namespace launcher
