#include "testing/json_reader.h"

#include <gtest/gtest.h>

namespace testing_support {
namespace {

using namespace std::string_literals;

// The reader is the oracle of the JSON writers' tests, so it must refuse what strict readers do.
TEST(JsonReader, AcceptsRfc8259AndRefusesWhatStrictReadersRefuse) {
  const std::string valid[] = {
      "{}",
      " [ ] ",
      "{\"a\":[1,-0.5,2e10,1E-3,true,false,null],\"b\":{\"c\":\"\"}}",
      "\"\\\" \\\\ \\/ \\b \\f \\n \\r \\t \\u00e9 \\uD83C\\uDFAE\"",
      "\"caf\xC3\xA9 \xF0\x9F\x8E\xAE \xF4\x8F\xBF\xBF\"",
  };
  const std::string invalid[] = {
      "",
      "{\"a\":1,}",
      "[1 2]",
      "{a:1}",
      "01",
      "1.",
      "-",
      "\"open",
      "\"tab\there\"",
      "\"nul\0\""s,
      "\"\\x41\"",
      "\"\\u12\"",
      "\"\\uD800\"",           // a lone high surrogate
      "\"\\uDC00\"",           // a lone low one
      "\"\\uD800\\u0041\"",    // high followed by no low
      "\"\\uDC00\\uD800\"",    // the wrong order
      "\"\xFF\"",              // not UTF-8
      "\"\xC3\"",              // cut short
      "\"\xC0\xAF\"",          // overlong
      "\"\xED\xA0\x80\"",      // a surrogate in UTF-8
      "\"\xF4\x90\x80\x80\"",  // past U+10FFFF
      "{} {}",
      "tru",
  };
  for (const std::string& text : valid) EXPECT_EQ(JsonError(text), "") << text;
  for (const std::string& text : invalid) EXPECT_NE(JsonError(text), "") << text;
}

}  // namespace
}  // namespace testing_support
