#include "launcher/tools/resume_record.h"

#include <gtest/gtest.h>

#include "launcher/tools/content_range.h"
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
  for (const std::string& bad :
       {text.substr(0, text.size() - 1), "x" + text, text.substr(0, text.find("total ")) + "total 0\n",
        text.substr(0, text.find("total ")) + "total 12x\n",
        text.substr(0, text.find("total ")) + "total 99999999999999999999\n", text + "more\n"}) {
    EXPECT_FALSE(ParseResumeRecord(bad)) << bad;
  }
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

TEST(ContentRange, OnlyExactlyTheRestOfTheRecordedFileFits) {
  const struct {
    const char* range;
    std::uint64_t length;
    bool fits;
  } cases[] = {
      {"bytes 600-999/1000", 400, true},
      {"bytes 600-999/1000", 0, true},
      {"bytes 600-999/1000", 399, false},
      {"bytes 599-999/1000", 401, false},
      {"bytes 600-998/1000", 399, false},
      {"bytes 600-1000/1001", 401, false},
      {"bytes 600-999/*", 400, false},
      {"bytes */1000", 0, false},
      {"600-999/1000", 400, false},
      {"bytes 600-999/1000 ", 400, false},
      {"", 0, false},
  };
  for (const auto& c : cases) {
    HttpHead head;
    head.content_range = c.range;
    head.content_length = c.length;
    EXPECT_EQ(RangeIsTheRest(head, 600, 1000), c.fits) << c.range << " / " << c.length;
  }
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
