// orvane-cli download, interrupted as Ctrl+C in a terminal does or killed, and refusing what is not
// a file to replace. The program runs next to the test and the loopback server answers on threads
// of its own, hence "Concurrent".
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "launcher/settings/folders.h"
#include "testing/cli_runner.h"
#include "testing/http_server.h"
#include "testing/spawned_process_posix.h"
#include "testing/temp_dir.h"

namespace cli {
namespace {

// True once the file exists; false when it did not appear within ten seconds.
bool Appears(const std::filesystem::path& file) {
  for (int wait = 0; wait < 1000; ++wait) {
    if (std::filesystem::exists(file)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(OrvaneCliDownloadConcurrent, CtrlCCancelsAndLeavesNoPartFile) {
  const testing_support::HttpServer server;  // 16 KiB every 20 ms: well over a minute of body
  const testing_support::TempDir dir;
  const std::filesystem::path dest = dir / "tool.zip";
  const std::filesystem::path part = dir / "tool.zip.part";
  testing_support::SpawnedProcess cli(
      {(launcher::ExeFolder() / "orvane-cli").string(), "download", server.Url("/slow/100000000"), dest.string()},
      dir / "output.txt");
  ASSERT_TRUE(Appears(part));
  cli.Interrupt();
  EXPECT_EQ(cli.Wait(), 1);
  const std::string output = testing_support::ReadFile(dir / "output.txt");
  EXPECT_EQ(output.substr(output.rfind('\n', output.size() - 2) + 1), "Cancelled.\n") << output;
  EXPECT_FALSE(std::filesystem::exists(part));
  EXPECT_FALSE(std::filesystem::exists(dest));
}

// Cut at 60 %, then killed during the continued part: each --continue asks only for what is not
// there yet, and the last one ends with the whole file.
TEST(OrvaneCliDownloadConcurrent, ContinueGoesOnAfterACutAndAKill) {
  constexpr std::uint64_t kSize = 4'000'000;
  constexpr std::uint64_t kCut = 2'400'000;
  testing_support::HttpServer server;
  const testing_support::TempDir dir;
  testing_support::WriteFile(dir / "served.bin", testing_support::HttpBody(kSize));
  testing_support::ServedFile served(dir / "served.bin");
  served.etag = "\"7\"";
  const auto serve = [&](std::optional<std::uint64_t> close_after, std::optional<std::uint64_t> hold_after) {
    served.close_after = close_after;
    served.hold_after = hold_after;
    server.Serve("/tool.zip", served);
  };
  const std::filesystem::path dest = dir / "tool.zip";
  const std::filesystem::path part = dir / "tool.zip.part";
  const std::vector<std::string> download = {"download", "--continue", server.Url("/tool.zip"), dest.string()};

  serve(kCut, std::nullopt);
  EXPECT_EQ(testing_support::RunCli(download).exit_code, 1);
  ASSERT_EQ(std::filesystem::file_size(part), kCut);

  serve(std::nullopt, 500'000);  // bytes of the continued answer before the server holds it
  {
    std::vector<std::string> arguments = {(launcher::ExeFolder() / "orvane-cli").string()};
    arguments.insert(arguments.end(), download.begin(), download.end());
    testing_support::SpawnedProcess cli(arguments, dir / "killed.txt");
    ASSERT_TRUE(server.WaitUntilHeld("/tool.zip", std::chrono::seconds(20)));
    cli.Kill();
    EXPECT_EQ(cli.Wait(), 128 + 9);
  }
  const std::uint64_t after_kill = std::filesystem::file_size(part);
  EXPECT_GE(after_kill, kCut);
  EXPECT_LE(after_kill, kCut + 500'000);

  server.Release("/tool.zip");
  const testing_support::CliRun last = testing_support::RunCli(download);
  EXPECT_EQ(last.exit_code, 0) << last.Text();
  EXPECT_TRUE(testing_support::ReadFile(dest) == testing_support::HttpBody(kSize));
  EXPECT_FALSE(std::filesystem::exists(part));
  EXPECT_FALSE(std::filesystem::exists(dir / "tool.zip.part.resume"));
  EXPECT_EQ(server.RangesAsked("/tool.zip"), (std::vector<std::string>{"", "bytes=" + std::to_string(kCut) + "-",
                                                                       "bytes=" + std::to_string(after_kill) + "-"}));
}

// A download ends with a rename over DEST: a FIFO or a folder there is refused before anything is
// asked or written.
TEST(OrvaneCliDownloadConcurrent, ADestinationThatIsNotAFileIsRefused) {
  const testing_support::HttpServer server;
  const testing_support::TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder");
  for (const std::filesystem::path& dest : {dir / "fifo", dir / "folder"}) {
    for (const bool resume : {false, true}) {
      std::vector<std::string> arguments = {"download", server.Url("/file/10"), dest.string()};
      if (resume) arguments.insert(arguments.begin() + 1, "--continue");
      const testing_support::CliRun run = testing_support::RunCli(arguments);
      EXPECT_EQ(run.exit_code, 2);
      EXPECT_EQ(run.Text(), dest.string() + ": not a regular file\n");
    }
  }
  EXPECT_EQ(server.Requests("/file/10"), 0);
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
  EXPECT_FALSE(std::filesystem::exists(dir / "fifo.part"));
  EXPECT_FALSE(std::filesystem::exists(dir / "folder.part"));
}

}  // namespace
}  // namespace cli
