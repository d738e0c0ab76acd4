/*
 * Pins down what ParseTomlStrings accepts and how it words a refusal. The first test compares the
 * whole map, so an extra or missing key fails just as a wrong value does. The second walks a table
 * of bad inputs, each with a fresh map and error string, and compares the message exactly.
 */
#include "toml_strings.h"

#include <gtest/gtest.h>

namespace portgen {
namespace {

TEST(TomlStrings, ReadsTablesKeysAndStrings) {
  // CRLF and LF lines are mixed on purpose: both must parse within one text, with no \r left in a
  // value.
  const std::string text =
      "# comment\r\n"
      "top = 'literal \\n stays'\r\n"
      "\n"
      "[game]  # the table\n"
      "  title = \"Ravenfall \\\"II\\\" \\\\ \\u00dc\\U0001F600\\t\"   # after the value\n"
      "path=\"../../game/default.xex\"\n"
      "[other]\n"
      "title = \"\"\n";
  TomlStrings values;
  std::string error;
  ASSERT_TRUE(ParseTomlStrings(text, values, error)) << error;
  const TomlStrings expected = {{"top", "literal \\n stays"},
                                {"game.title", "Ravenfall \"II\" \\ \xC3\x9C\xF0\x9F\x98\x80\t"},
                                {"game.path", "../../game/default.xex"},
                                {"other.title", ""}};
  EXPECT_EQ(values, expected);
}

TEST(TomlStrings, RefusesWhatItCannotReadWithItsLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"[game]\ntitle = \"open", "line 2: the string is not closed on its line"},
      {"count = 3", "line 1: the value of count must be a quoted string"},
      {"title = \"a\\qb\"", "line 1: unknown escape \\q"},
      {"title = \"\\uD800\"", "line 1: bad unicode escape"},
      {"title = \"\\u12\"", "line 1: bad unicode escape"},
      {"a = \"x\"\na = \"y\"", "line 2: a is set twice"},
      {"[game\n", "line 1: a table header must be [name]"},
      {"[[game]]\n", "line 1: a table header must be [name]"},
      {"title \"x\"", "line 1: expected key = \"value\""},
      {"title = \"x\" y", "line 1: unexpected text after the value of title"},
  };
  for (const Case& c : cases) {
    TomlStrings values;
    std::string error;
    EXPECT_FALSE(ParseTomlStrings(c.text, values, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace portgen
