#include "launcher/tools/resume_record.h"

#include <gtest/gtest.h>

#include "launcher/tools/http_head_lines.h"

namespace launcher {
namespace {

TEST(ResumeRecord, ReadsBackWhatItWroteAndNothingElse) {
  const ResumeRecord record{"https://host/a", "https://cdn/x?sig=1", "\"abc\"", 912'000'000};
  const std::string text = ResumeRecordText(record);
  const std::optional<ResumeRecord> read = ParseResumeRecord(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->url, record.url);
  EXPECT_EQ(read->final_url, record.final_url);
  EXPECT_EQ(read->validator, record.validator);
  EXPECT_EQ(read->total, record.total);

  EXPECT_EQ(ResumeRecordText({"https://host/a", "", "\"a\"\r\nX: y", 10}), "");  // no header smuggled in
  EXPECT_EQ(ResumeRecordText({"https://host/a", "", "", 10}), "");               // nothing to check against
  EXPECT_EQ(ResumeRecordText({"https://host/a", "", "\"a\"\rX: y", 10}), "");
  EXPECT_EQ(ResumeRecordText({"https://host/\ta", "", "\"a\"", 10}), "");
  const auto with = [&](const std::string& key, const std::string& value) {  // one line of `text` changed
    const std::size_t start = text.find("\n" + key + " ") + 1;
    return text.substr(0, start) + key + " " + value + text.substr(text.find('\n', start));
  };
  for (const std::string& bad :
       {text.substr(0, text.size() - 1), "x" + text, with("total", "0"), with("total", "12x"),
        with("total", "99999999999999999999"), text + "more\n",
        // A carriage return alone does not end a line of the record, but would end the header.
        with("validator", "\"abc\"\rX-Smuggled: 1"), with("validator", "\"abc\"\r"), with("validator", "\"a\tb\""),
        with("url", "https://host/a\r"), with("final", "https://cdn/\x7Fx"), with("final", std::string("a\0b", 3))}) {
    EXPECT_FALSE(ParseResumeRecord(bad)) << bad;
  }
  EXPECT_TRUE(ParseResumeRecord(with("validator", "\"caf\xC3\xA9\"")));  // bytes past ASCII may stand in an ETag
}

TEST(ResumeRecord, TheValidatorIsAStrongETagElseLastModified) {
  HttpHead head;
  head.last_modified = "Wed, 21 Oct 2026 07:28:00 GMT";
  head.etag = "\"strong\"";
  EXPECT_EQ(ResumeValidatorOf(head), "\"strong\"");
  head.etag = "W/\"weak\"";
  EXPECT_EQ(ResumeValidatorOf(head), head.last_modified);
  head.last_modified.clear();
  EXPECT_EQ(ResumeValidatorOf(head), "");
}

// WinHTTP under Wine tells a redirect's Location as sent; the record names where it led.
TEST(ResolvedLocation, ARedirectLeadsWhereABrowserWouldGo) {
  const std::string base = "http://127.0.0.1:8080/releases/v1/tool.zip?x=1";
  const struct {
    const char* location;
    const char* resolved;
  } cases[] = {
      {"https://cdn.example/a", "https://cdn.example/a"},
      {"//cdn.example/a", "http://cdn.example/a"},
      {"/file", "http://127.0.0.1:8080/file"},
      {"tool-2.zip", "http://127.0.0.1:8080/releases/v1/tool-2.zip"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolvedLocation(base, c.location), c.resolved) << c.location;
  EXPECT_EQ(ResolvedLocation("http://host", "a"), "http://host/a");
}

}  // namespace
}  // namespace launcher
