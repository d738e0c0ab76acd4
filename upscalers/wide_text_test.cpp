/*
 * Runs TruncateUtf8 over a table of byte limits above, at and below the text's length, some
 * falling inside a character.
 */
#include "upscalers/wide_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using upscalers::TruncateUtf8;

TEST(WideTextTest, TruncatesOnCharacterBoundaries) {
  const struct {
    const char* text;
    size_t max_bytes;
    const char* expected;
  } cases[] = {
      {"abc", 5, "abc"},
      {"abc", 3, "abc"},
      {"abc", 2, "ab"},
      {"a\xE2\x82\xAC", 3, "a"},  // the euro sign would be cut
      {"a\xE2\x82\xAC", 4, "a\xE2\x82\xAC"},
      {"\xF0\x9F\x98\x80z", 2, ""},
      {"abc", 0, ""},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    // For "a" plus the euro sign at limit 3, the cut steps back from byte 3 to lead byte 1.
    TruncateUtf8(text, c.max_bytes);
    EXPECT_EQ(text, c.expected) << c.text << " to " << c.max_bytes;
  }
}

}  // namespace
