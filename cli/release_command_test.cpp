// orvane-cli release check, run as a program against the loopback server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "testing/cli_runner.h"
#include "testing/http_server.h"
#include "testing/release_json.h"
#include "testing/temp_dir.h"

namespace cli {
namespace {

using testing_support::CliRun;
using testing_support::HttpServer;
using testing_support::RunCli;
using testing_support::TempDir;
using Json = nlohmann::json;

// Passes only while the launcher's own version is at least 1.1.0 and below 1.2.0: the first tag
// must count as newer, the second must not. A version raised beyond that needs new tags here.
TEST(ReleaseCommand, PrintsTheReleaseItReadAsOneJsonObject) {
  TempDir temp;
  HttpServer server;
  struct Case {
    const char* tag;
    bool newer;
  };
  for (const Case c : {Case{"v1.2.0", true}, Case{"v1.1.0", false}}) {
    testing_support::FakeRelease release;
    release.tag = c.tag;
    // The quotes must survive the JSON escaping, and the CR LF is expected back as a single LF.
    release.notes = "Fixes \"quotes\"\r\nand lines";
    // The asset names stay at 1.2.0 under both tags. The zip's digest is expected back without its
    // "sha256:" prefix and in capitals.
    release.assets = {
        {"Orvane-1.2.0.zip", "https://downloads.example/Orvane-1.2.0.zip", 4096, "sha256:" + std::string(64, 'a')},
        {"Orvane-1.2.0.zip.sig", "https://downloads.example/Orvane-1.2.0.zip.sig", 129,
         "sha256:" + std::string(64, 'b')}};
    testing_support::ServeRelease(server, temp.path(), testing_support::ReleaseJson(release), 200, "/api");

    const CliRun run = RunCli({"release", "check", "--api", server.Url("/api")});

    EXPECT_EQ(run.exit_code, 0) << run.Text();
    // The runner hears both output streams, so a single line also shows that success leaves
    // standard error silent.
    ASSERT_EQ(run.lines.size(), 1u) << run.Text();
    const Json expected = {
        {"outcome", 1},
        {"message", ""},
        {"version", std::string(c.tag).substr(1)},
        {"page", std::string("https://github.com/Velmaran/Orvane/releases/tag/") + c.tag},
        {"notes", "Fixes \"quotes\"\nand lines"},
        {"asset_url", "https://downloads.example/Orvane-1.2.0.zip"},
        {"asset_sha256", std::string(64, 'A')},
        {"asset_size", 4096},
        {"asset_sig_url", "https://downloads.example/Orvane-1.2.0.zip.sig"},
        {"newer", c.newer},
    };
    // Compared as whole objects, so a field added to the printed JSON, or dropped from it, fails
    // here too.
    EXPECT_EQ(Json::parse(run.lines[0]), expected) << run.lines[0];
  }
}

TEST(ReleaseCommand, AFailedCheckExitsWithOneAndAWrongCommandLineWithTwo) {
  HttpServer server;  // serves no release: 404
  const CliRun failed = RunCli({"release", "check", "--api", server.Url("")});
  EXPECT_EQ(failed.exit_code, 1);
  // The JSON on standard output, the reason on standard error as well (the runner hears both).
  ASSERT_EQ(failed.lines.size(), 2u) << failed.Text();
  // The two streams may arrive in either order, so the JSON is told from the reason by its opening
  // brace.
  const std::string& json = failed.lines[0].front() == '{' ? failed.lines[0] : failed.lines[1];
  const std::string& reason = failed.lines[0].front() == '{' ? failed.lines[1] : failed.lines[0];
  const Json printed = Json::parse(json);
  EXPECT_EQ(printed.at("outcome"), 0) << json;
  EXPECT_EQ(printed.at("message"), "No Orvane release is published yet.") << json;
  EXPECT_EQ(reason, "No Orvane release is published yet.");
  for (const std::vector<std::string>& wrong :
       std::vector<std::vector<std::string>>{{"release"},
                                             {"release", "list"},
                                             {"release", "check", "--api"},
                                             {"release", "check", "--api", "ftp://h"},
                                             {"release", "check", "--base", server.Url("")},
                                             {"release", "check", "--api", server.Url(""), "more"}}) {
    EXPECT_EQ(RunCli(wrong).exit_code, 2) << ::testing::PrintToString(wrong);
  }
}

}  // namespace
}  // namespace cli
