#include "launcher/update/json_scan.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

TEST(FindJsonValue, FindsTheFirstQuotedKeyFollowedByAColonInTheRange) {
  struct Case {
    const char* json;
    const char* key;
    std::size_t from;
    std::size_t to;
    std::optional<std::size_t> expected;
  };
  const Case cases[] = {
      {R"({"a": 1})", "a", 0, 8, 6},
      {"{\"a\" \t\r\n:\n 1}", "a", 0, 13, 11},           // white space on both sides of the colon
      {R"({"x": "a", "a": 2})", "a", 0, 18, 16},         // "a" as a value is no key
      {R"({"ab": 1, "a": 2})", "a", 0, 17, 15},          // a longer key is no match
      {R"({"t": {"a": 1}, "a": 2})", "a", 0, 23, 12},    // nesting is not seen: the inner key wins
      {R"({"t": "\"a\": 1", "a": 2})", "a", 0, 25, 23},  // a key quoted inside a text is escaped
      {R"({"a": 1, "a": 2})", "a", 1, 16, 6},            // `from` inside no key: the next one
      {R"({"a": 1, "a": 2})", "a", 2, 16, 14},
      {R"({"a": 1, "a": 2})", "a", 2, 9, std::nullopt},  // the key must start before `to`
      {R"({"a": 1, "a": 2})", "a", 2, 10, 14},           // its value may lie past `to`
      {R"({"a" 1, "a": 2})", "a", 0, 15, 13},            // no colon: searched again after it
      {R"({"a")", "a", 0, 4, std::nullopt},              // the text ends after the key
      {R"({"a":)", "a", 0, 5, 5},                        // a colon at the end: the value would be past it
      {"", "a", 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindJsonValue(c.json, c.key, c.from, c.to), c.expected) << c.json << " key " << c.key;
  }
}

TEST(ReadJsonString, DecodesEscapesAndReturnsThePositionAfterTheClosingQuote) {
  struct Case {
    const char* json;
    std::size_t position;
    std::optional<std::size_t> end;
    const char* text;  // when end is set
  };
  const Case cases[] = {
      {R"("plain")", 0, 7, "plain"},
      {R"(x "at 2")", 2, 8, "at 2"},
      {R"("\n\t\"\\\/\q")", 0, 14, "\n\t\"\\/q"},  // any other escaped character is itself
      {R"("a\r\nb\bc\fd")", 0, 14, "a\nbcd"},      // \r, \b and \f are dropped
      {R"("\u0041\u00e9\u20AC")", 0, 20, "A\xC3\xA9\xE2\x82\xAC"},
      {R"("\ud83d\ude00")", 0, 14, "\xF0\x9F\x98\x80"},          // a pair is one character
      {R"("\ud83dx")", 0, 9, "\xED\xA0\xBDx"},                   // a lone high surrogate: three bytes
      {R"("\ude00\ud83d")", 0, 14, "\xED\xB8\x80\xED\xA0\xBD"},  // reversed halves stay two
      {R"("\ud83d\u0041")", 0, 14,
       "\xED\xA0\xBD"
       "A"},                                      // no low half follows
      {R"("\ud83d\ude0")", 0, std::nullopt, ""},  // the second escape is cut short
      {R"("\u004)", 0, std::nullopt, ""},         // fewer than four characters left
      {R"("\u00G1")", 0, std::nullopt, ""},       // not hexadecimal
      {R"("cut)", 0, std::nullopt, ""},           // no closing quote
      {R"("ends in \)", 0, std::nullopt, ""},
      {R"(x)", 0, std::nullopt, ""},   // no quote at the position
      {R"("")", 2, std::nullopt, ""},  // past the end
  };
  for (const Case& c : cases) {
    std::string out = "left over";
    const std::optional<std::size_t> end = ReadJsonString(c.json, c.position, out);
    EXPECT_EQ(end, c.end) << c.json;
    if (end && c.end) {
      EXPECT_EQ(out, c.text) << c.json;
    }
  }
}

TEST(ReadJsonUnsigned, ReadsDigitsUntilTheFirstOtherCharacter) {
  EXPECT_EQ(ReadJsonUnsigned("123456789012,", 0), 123456789012u);
  EXPECT_EQ(ReadJsonUnsigned("18446744073709551615}", 0), 18446744073709551615u);
  EXPECT_EQ(ReadJsonUnsigned("18446744073709551616}", 0), 0u);  // does not fit: unknown
  EXPECT_EQ(ReadJsonUnsigned("-5", 0), 0u);
  EXPECT_EQ(ReadJsonUnsigned("null", 0), 0u);
  EXPECT_EQ(ReadJsonUnsigned("7", 1), 0u);
}

}  // namespace
}  // namespace launcher
