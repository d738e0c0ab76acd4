#include "launcher/platform/utf8.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

TEST(Utf8, ValidityRejectsMalformedForms) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain", true},
      {"caf\xC3\xA9", true},
      {"\xF0\x9F\x8E\xAE", true},   // U+1F3AE
      {"\xC3", false},              // cut short
      {"\xC0\xAF", false},          // overlong '/'
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xFF", false},
      {"a\x80", false},  // stray continuation byte
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(Utf8, PathsRoundTripAndInvalidTextGivesNoPath) {
  const std::string text = "Games/Orvane \xE2\x80\x93 caf\xC3\xA9";
  const auto path = PathFromUtf8(text);
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(PathToUtf8(*path), text);
  EXPECT_FALSE(PathFromUtf8("bad\xC3").has_value());
}

}  // namespace
}  // namespace launcher
