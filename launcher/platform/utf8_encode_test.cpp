#include "launcher/platform/utf8_encode.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

TEST(Utf8Encode, PairsBecomeOneCodePointAndLoneSurrogatesAreKeptOrReplaced) {
  struct Case {
    std::u16string units;
    std::string kept;
    std::string replaced;
  };
  const std::string fffd = "\xEF\xBF\xBD";
  const Case cases[] = {
      {u"", "", ""},
      {u"Ravenfall", "Ravenfall", "Ravenfall"},
      {u"caf\u00E9 \u20AC", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
      {u"\xD83C\xDFAE", "\xF0\x9F\x8E\xAE", "\xF0\x9F\x8E\xAE"},  // a proper pair
      {u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},  // the last code point
      {u"a\xD83C"
       u"b",
       "a\xED\xA0\xBC"
       "b",
       "a" + fffd + "b"},                                          // high without its low
      {u"\xDFAE", "\xED\xBE\xAE", fffd},                           // low on its own
      {u"x\xD800", "x\xED\xA0\x80", "x" + fffd},                   // high at the end
      {u"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80", fffd + fffd},  // the wrong order
      {u"\xD800\xD800\xDC00", "\xED\xA0\x80\xF0\x90\x80\x80", fffd + "\xF0\x90\x80\x80"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf16ToUtf8(c.units, LoneSurrogate::Keep), c.kept) << c.kept;
    EXPECT_EQ(Utf16ToUtf8(c.units, LoneSurrogate::Replace), c.replaced) << c.kept;
  }
  EXPECT_EQ(Utf16ToUtf8(u"\xD800"), "\xED\xA0\x80");  // the launcher's paths keep them
}

}  // namespace
}  // namespace launcher
