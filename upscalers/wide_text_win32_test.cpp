/*
 * Checks WideToUtf8 on well-formed text, null and unpaired surrogates.
 */
#include "upscalers/wide_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using upscalers::WideToUtf8;

TEST(WideTextTest, ConvertsToUtf8) {
  // U+1F600 is a surrogate pair in UTF-16 and must become one four-byte character.
  const struct {
    const wchar_t* wide;
    const char* utf8;
  } cases[] = {
      {L"", ""},
      {L"plain", "plain"},
      {L"caf\u00e9", "caf\xC3\xA9"},
      {L"\u20AC5",
       "\xE2\x82\xAC"
       "5"},
      {L"\U0001F600", "\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(WideToUtf8(c.wide), c.utf8);
  EXPECT_EQ(WideToUtf8(nullptr), "");
}

TEST(WideTextTest, UnpairedSurrogatesBecomeReplacementCharacters) {
  const wchar_t lone_high[] = {L'a', static_cast<wchar_t>(0xD83D), L'b', 0};
  const wchar_t lone_low[] = {static_cast<wchar_t>(0xDE00), 0};
  // Only the terminator follows this high surrogate, so no partner exists to read.
  const wchar_t high_at_end[] = {L'x', static_cast<wchar_t>(0xD800), 0};
  // The literal is split because a hex escape would also take the following b as a digit.
  EXPECT_EQ(WideToUtf8(lone_high),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(WideToUtf8(lone_low), "\xEF\xBF\xBD");
  EXPECT_EQ(WideToUtf8(high_at_end), "x\xEF\xBF\xBD");
}

}  // namespace
