#include "launcher/platform/json_text.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

TEST(JsonString, KeepsOutputValidForAnyBytes) {
  struct Case {
    std::string text;
    std::string json;
  } cases[] = {
      {"plain", "\"plain\""},
      {"back\\slash \"quote\"", "\"back\\\\slash \\\"quote\\\"\""},
      {"tab\tline\n", "\"tab\\u0009line\\u000A\""},
      {"Caf\xC3\xA9 \xF0\x9F\x8E\xAE", "\"Caf\xC3\xA9 \xF0\x9F\x8E\xAE\""},
      {"lone \xED\xA0\x80!", "\"lone \\uD800!\""},
      {"bad \xFF byte \xC3", "\"bad \\u00FF byte \\u00C3\""},  // the byte stays readable
      {"del \x7F", "\"del \\u007F\""},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

}  // namespace
}  // namespace launcher
