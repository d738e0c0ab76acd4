/*
 * Pins down the order of versions and the parsing beneath it, including texts that a plain string
 * comparison would order wrongly.
 */
#include "launcher/update/version_compare.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

TEST(CompareVersions, OrdersNumericallyComponentByComponent) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // "release 2" beats "1.9.9" because 2 is compared with 1; the words before the first digit do
  // not count.
  const Case cases[] = {
      {"1.1.0", "1.0", 1},  {"1.0", "1.1.0", -1},      {"1.1.0", "1.1", 0},   {"1.10", "1.9", 1},
      {"v1.2.0", "1.2", 0}, {"release 2", "1.9.9", 1}, {"", "1.0", -1},       {"beta", "0.1", -1},
      {"beta", "gamma", 0}, {"1..2", "1", 0},          {"1.2-rc1", "1.2", 0}, {"1.1.0", "1.1.0.1", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(CompareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(ParseVersion, StopsAtTheFirstBreakAndDropsTrailingZeros) {
  EXPECT_EQ(ParseVersion("v1.20.0"), (std::vector<std::uint64_t>{1, 20}));
  // The dot before x has no digit behind it, so parsing ends there and the 4 is dropped.
  EXPECT_EQ(ParseVersion("1.2.x.4"), (std::vector<std::uint64_t>{1, 2}));
  EXPECT_TRUE(ParseVersion("0.0").empty());
  EXPECT_TRUE(ParseVersion("none").empty());
}

}  // namespace
}  // namespace launcher
