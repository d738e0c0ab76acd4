// Downloads that go on where an earlier attempt broke off, against the loopback server, which
// records the ranges it is asked for. Each case ends with the served file whole under its name or
// a clean fresh start, never another file under a name that passes. The server answers on its own
// threads, hence "Concurrent".
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "launcher/tools/download.h"
#include "launcher/tools/resume_record.h"
#include "testing/http_server.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::HttpBody;
using testing_support::ReadFile;
using testing_support::ServedFile;
using testing_support::WriteFile;
using Ranges = std::vector<std::string>;

constexpr std::uint64_t kSize = 2'500'000;
constexpr std::uint64_t kCut = 1'500'000;  // 60 %
constexpr char kPath[] = "/tools/llvm.tar.xz";
const std::string kRest = "bytes=" + std::to_string(kCut) + "-";

class DownloadResumeConcurrent : public testing::Test {
 protected:
  DownloadResumeConcurrent() { WriteFile(source_, HttpBody(kSize)); }

  void Serve(const std::function<void(ServedFile&)>& change = {}, const std::string& path = kPath) {
    ServedFile served(source_);
    served.etag = "\"v1\"";
    if (change) change(served);
    server_.Serve(path, served);
  }
  bool Fetch(const std::string& path = kPath) {
    resumed_at_.reset();
    progress_.clear();
    return DownloadFileResuming(
        server_.Url(path), dest_,
        [this](std::uint64_t done, std::uint64_t total) { progress_.emplace_back(done, total); }, {},
        [this](std::uint64_t from) { resumed_at_ = from; }, error_);
  }
  // The first attempt, asking `path`, breaks off after 60 % and leaves its part file and record.
  void CutAtSixtyPercent(const std::string& path = kPath) {
    Serve([](ServedFile& served) { served.close_after = kCut; });
    ASSERT_FALSE(Fetch(path));
    EXPECT_EQ(error_, "Download incomplete: " + server_.Url(path));
    ASSERT_EQ(std::filesystem::file_size(Part()), kCut);
    ASSERT_TRUE(std::filesystem::exists(Record()));
    EXPECT_FALSE(std::filesystem::exists(dest_));
  }
  std::filesystem::path Part() const { return std::filesystem::path(dest_) += ".part"; }
  std::filesystem::path Record() const { return ResumeRecordPathFor(dest_); }
  void ExpectOnlyTheWholeFile(const std::string& content) {
    EXPECT_TRUE(ReadFile(dest_) == content) << "a different file under the destination's name";
    EXPECT_FALSE(std::filesystem::exists(Part()));
    EXPECT_FALSE(std::filesystem::exists(Record()));
  }

  testing_support::HttpServer server_;
  testing_support::TempDir dir_;
  std::filesystem::path source_ = dir_ / "served.bin";
  std::filesystem::path dest_ = dir_ / "downloads" / "llvm.tar.xz";
  std::string error_;
  std::optional<std::uint64_t> resumed_at_;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> progress_;
};

// Through a redirect, as release hosts answer: the next attempt asks the original address again
// and follows it, for the rest only.
TEST_F(DownloadResumeConcurrent, ACutDownloadAsksOnlyForTheRest) {
  const std::string redirect = std::string("/redirect") + kPath;
  CutAtSixtyPercent(redirect);
  Serve();
  ASSERT_TRUE(Fetch(redirect)) << error_;
  ExpectOnlyTheWholeFile(HttpBody(kSize));
  EXPECT_EQ(resumed_at_, kCut);
  EXPECT_EQ(server_.RangesAsked(kPath), (Ranges{"", kRest}));
  EXPECT_NE(server_.LastRequest().find("\r\nIf-Range: \"v1\"\r\n"), std::string::npos) << server_.LastRequest();
  ASSERT_FALSE(progress_.empty());
  EXPECT_GT(progress_.front().first, kCut);  // counted from the bytes already there
  EXPECT_EQ(progress_.back(), std::make_pair(kSize, kSize));
}

TEST_F(DownloadResumeConcurrent, AnswersThatDoNotContinueTheSameFileStartOver) {
  const std::string changed = HttpBody(kSize + 5000).substr(5000);  // other bytes, the same size
  const struct {
    const char* name;
    std::function<void(ServedFile&)> serve;  // after the cut
    std::string content;                     // what is served then
    std::string path;
    Ranges asked;  // for `path`, the cut's request included
  } cases[] = {
      {"the server ignores ranges", [](ServedFile& s) { s.ranges = false; }, HttpBody(kSize), kPath, {"", kRest}},
      {"the file changed (new ETag)", [](ServedFile& s) { s.etag = "\"v2\""; }, changed, kPath, {"", kRest}},
      {"a range other than the one asked",
       [](ServedFile& s) { s.range_start_instead = kCut - 1000; },
       HttpBody(kSize),
       kPath,
       {"", kRest, ""}},
      {"a changed total under the same ETag", {}, HttpBody(kSize + 1), kPath, {"", kRest, ""}},
      {"a file now shorter than the part (416)", {}, HttpBody(kCut - 1), kPath, {"", kRest, ""}},
      {"a record for another address", {}, HttpBody(kSize), "/mirror/llvm.tar.xz", {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(source_, HttpBody(kSize));
    CutAtSixtyPercent();
    WriteFile(source_, c.content);
    Serve(c.serve, c.path);
    ASSERT_TRUE(Fetch(c.path)) << error_;
    ExpectOnlyTheWholeFile(c.content);
    EXPECT_FALSE(resumed_at_);
    const Ranges asked = server_.RangesAsked(c.path);
    EXPECT_EQ(Ranges(asked.end() - static_cast<std::ptrdiff_t>(std::min(asked.size(), c.asked.size())), asked.end()),
              c.asked);
    std::filesystem::remove(dest_);
  }
}

// What an earlier attempt left but the next must not go on from: a record whose validator would
// carry a header of its own into the request, and a part file that has another name (appending
// would change the file under that name too). Each starts over, and the other name keeps its bytes.
TEST_F(DownloadResumeConcurrent, ALeftoverThatCannotBeTrustedStartsOver) {
  const std::filesystem::path other_name = dir_ / "elsewhere.bin";
  const struct {
    const char* name;
    std::function<void()> spoil;  // after the cut
  } cases[] = {
      {"a carriage return in the validator",
       [&] {
         std::string record = ReadFile(Record());
         record.replace(record.find("\"v1\""), 4, "\"v1\"\rX-Smuggled: 1");
         WriteFile(Record(), record);
       }},
      {"a second hard link to the part file", [&] { std::filesystem::create_hard_link(Part(), other_name); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CutAtSixtyPercent();
    c.spoil();
    const std::string other_before = std::filesystem::exists(other_name) ? ReadFile(other_name) : "";
    Serve();
    ASSERT_TRUE(Fetch()) << error_;
    ExpectOnlyTheWholeFile(HttpBody(kSize));
    EXPECT_FALSE(resumed_at_);
    EXPECT_EQ(server_.RangesAsked(kPath).back(), "");
    EXPECT_EQ(server_.LastRequest().find("X-Smuggled"), std::string::npos) << server_.LastRequest();
    if (std::filesystem::exists(other_name)) {
      EXPECT_TRUE(ReadFile(other_name) == other_before) << "written through the other name";
      EXPECT_EQ(std::filesystem::file_size(other_name), kCut);
    }
    std::filesystem::remove(dest_);
  }
}

// Only a download asked to continue does: the plain one starts from nothing and leaves nothing.
TEST_F(DownloadResumeConcurrent, APlainDownloadNeitherContinuesNorKeeps) {
  CutAtSixtyPercent();
  Serve([](ServedFile& served) { served.close_after = kCut; });
  const std::string url = server_.Url(kPath);
  EXPECT_FALSE(DownloadFile(
      url, dest_, [](std::uint64_t, std::uint64_t) {}, {}, error_));
  EXPECT_EQ(error_, "Download incomplete: " + url);
  EXPECT_FALSE(std::filesystem::exists(Part()));
  EXPECT_FALSE(std::filesystem::exists(Record()));
  EXPECT_EQ(server_.RangesAsked(kPath), (Ranges{"", ""}));
}

// A cancel keeps what arrived for the next attempt; an answer without a validator leaves nothing
// to continue from, since nothing could tell a changed file.
TEST_F(DownloadResumeConcurrent, ACancelKeepsThePartOnlyWhenAValidatorNamesIt) {
  for (const bool validator : {true, false}) {
    SCOPED_TRACE(validator ? "with an ETag" : "without a validator");
    Serve([&](ServedFile& served) {
      served.bytes_per_interval = 64 * 1024;  // still flowing when the cancel comes
      if (!validator) served.etag.clear();
    });
    std::uint64_t received = 0;
    EXPECT_FALSE(DownloadFileResuming(
        server_.Url(kPath), dest_, [&](std::uint64_t done, std::uint64_t) { received = done; },
        [&] { return received >= 300'000; }, {}, error_));
    EXPECT_EQ(error_, "Cancelled.");
    EXPECT_EQ(std::filesystem::exists(Part()), validator);
    EXPECT_EQ(std::filesystem::exists(Record()), validator);
    if (validator) {
      EXPECT_EQ(std::filesystem::file_size(Part()), received);
      EXPECT_LT(received, kSize);
    }
  }
}

}  // namespace
}  // namespace launcher
