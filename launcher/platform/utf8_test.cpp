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

// Names inside disc images are bytes of any encoding; messages must stay UTF-8.
TEST(Utf8, DisplayShowsEachByteThatIsNoUtf8AsReplacementCharacter) {
  const struct {
    std::string bytes, shown;
  } cases[] = {
      {"plain", "plain"},
      {"caf\xC3\xA9 \xF0\x9F\x8E\xAE", "caf\xC3\xA9 \xF0\x9F\x8E\xAE"},
      {"bad\xFF", "bad\xEF\xBF\xBD"},
      {"\xE9t\xE9", "\xEF\xBF\xBDt\xEF\xBF\xBD"},                  // Latin-1
      {"cut\xE2\x80", "cut\xEF\xBF\xBD\xEF\xBF\xBD"},              // a sequence cut short
      {"\xED\xA0\x80!", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD!"},  // a lone surrogate
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                    // an overlong '/'
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DisplayUtf8(c.bytes), c.shown) << c.bytes;
    EXPECT_TRUE(IsValidUtf8(DisplayUtf8(c.bytes)));
  }
}

}  // namespace
}  // namespace launcher
