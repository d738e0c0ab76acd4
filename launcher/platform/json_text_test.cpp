#include "launcher/platform/json_text.h"

#include <gtest/gtest.h>

#include <random>

#include "testing/json_reader.h"

namespace launcher {
namespace {

using testing_support::JsonError;

TEST(JsonString, KeepsOutputValidForAnyBytes) {
  struct Case {
    std::string text;
    std::string json;
  } cases[] = {
      {"plain", "\"plain\""},
      {"back\\slash \"quote\"", "\"back\\\\slash \\\"quote\\\"\""},
      {"tab\tline\n", "\"tab\\u0009line\\u000A\""},
      {"Caf\xC3\xA9 \xF0\x9F\x8E\xAE", "\"Caf\xC3\xA9 \xF0\x9F\x8E\xAE\""},
      {"lone \xED\xA0\x80!", "\"lone \\u00ED\\u00A0\\u0080!\""},  // a lone surrogate is bytes too
      {"bad \xFF byte \xC3", "\"bad \\u00FF byte \\u00C3\""},     // the byte stays readable
      {"del \x7F", "\"del \\u007F\""},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

// Every output, over every one- and two-byte text, every three-byte text whose lead byte starts
// an overlong form, a surrogate or a four-byte form, and random texts of the bytes where UTF-8
// and JSON have their edges, must be a string strict readers take.
TEST(JsonString, EveryOutputIsStrictJson) {
  std::size_t checked = 0;
  const auto expect_strict = [&](const std::string& text) {
    const std::string json = JsonString(text);
    const std::string error = JsonError(json);
    ++checked;
    if (!error.empty()) ADD_FAILURE() << error << " in " << json;
    return error.empty();
  };
  for (unsigned a = 0; a < 256; ++a) {
    expect_strict(std::string(1, static_cast<char>(a)));
    for (unsigned b = 0; b < 256; ++b) expect_strict({static_cast<char>(a), static_cast<char>(b)});
  }
  for (const unsigned lead : {0xE0u, 0xEDu, 0xEFu, 0xF0u, 0xF4u}) {
    for (unsigned b = 0; b < 256; ++b) {
      for (unsigned c = 0; c < 256; ++c) {
        if (!expect_strict({static_cast<char>(lead), static_cast<char>(b), static_cast<char>(c)})) return;
      }
    }
  }
  const char edges[] = {'\0',   '\x1F', ' ',    '"',    '\\',   'u',    '\x7F', '\x80', '\xBF', '\xC0', '\xC2',
                        '\xDF', '\xE0', '\xED', '\xA0', '\xEF', '\xF0', '\xF4', '\xF5', '\xFF', '\x8F', '\x90'};
  std::mt19937 random(20240611);
  for (int round = 0; round < 20000; ++round) {
    std::string text(random() % 16, ' ');
    for (char& c : text) c = edges[random() % std::size(edges)];
    if (!expect_strict(text)) return;
  }
  EXPECT_EQ(checked, 256u + 65536u + 5u * 65536u + 20000u);
}

}  // namespace
}  // namespace launcher
