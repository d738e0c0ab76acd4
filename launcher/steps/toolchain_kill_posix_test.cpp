// A build killed in the middle of the toolchain step (SIGKILL, so nothing of it cleans up) and run
// again ends with the same build-tools folder as a build that was never interrupted, and no tool
// of the killed build is left running. orvane-cli-fixtures runs the real step against the
// loopback server; the kill lands during a download (the server holds the body), an unpack (the
// tar waits to be told to go on, or, with no system tar, the launcher's own unpack does) and xwin
// (likewise).
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "launcher/platform/utf8.h"
#include "launcher/settings/folders.h"
#include "launcher/tools/sha256.h"
#include "testing/cli_runner.h"
#include "testing/http_server.h"
#include "testing/processes.h"
#include "testing/sanitized.h"
#include "testing/spawned_process_posix.h"
#include "testing/standin_control.h"
#include "testing/temp_dir.h"
#include "testing/tool_archives.h"
#include "testing/wait_until.h"

namespace launcher {
namespace {

using testing_support::HttpServer;
using testing_support::TempDir;

// Names, sizes and digests of every file under the folder.
std::map<std::string, std::string> Tree(const std::filesystem::path& folder) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = PathToUtf8(std::filesystem::relative(entry.path(), folder));
    tree[name] = entry.is_regular_file() ? std::to_string(entry.file_size()) + " " + Sha256File(entry.path(), {})
                                         : std::string(entry.is_directory() ? "folder" : "other");
  }
  return tree;
}

class ToolchainKillConcurrent : public ::testing::Test {
 protected:
  ToolchainKillConcurrent()
      : archives_(testing_support::WriteToolArchives(temp_ / "served")), control_(temp_ / "control.txt") {
    for (const testing_support::ToolArchive& archive : archives_) {
      server_.Serve(Path(archive), archive.path);
    }
    testing_support::WriteToolTable(temp_ / "tools.txt", archives_, server_.Url("/tools"));
  }

  static std::string Path(const testing_support::ToolArchive& archive) { return "/tools/" + archive.file_name; }

  // A rebuild of a game "installed" earlier: it runs step 1 and fails after it (no game files);
  // step 1 is what counts.
  std::vector<std::string> Arguments(const std::filesystem::path& install) const {
    testing_support::WriteFile(install / "rf2.exe", "installed earlier");
    return {testing_support::CliPath("orvane-cli-fixtures").string(),
            "build",
            "--tools",
            PathToUtf8(temp_ / "tools.txt"),
            "--install",
            PathToUtf8(install),
            "--rebuild"};
  }

  // An uninterrupted build of the same kind.
  void BuildThrough(const std::filesystem::path& install) {
    const std::vector<std::string> arguments = Arguments(install);
    const testing_support::CliRun run =
        testing_support::RunCli({arguments.begin() + 1, arguments.end()}, "orvane-cli-fixtures");
    ASSERT_TRUE(std::filesystem::exists(ToolsFolder(install) / "toolchain-v1.ok")) << run.Text();
  }

  void ExpectSameToolsAsAnUninterruptedBuild(const std::filesystem::path& install) {
    BuildThrough(temp_ / "reference");
    BuildThrough(install);
    EXPECT_EQ(Tree(ToolsFolder(install)), Tree(ToolsFolder(temp_ / "reference")));
  }

  TempDir temp_;
  std::vector<testing_support::ToolArchive> archives_;
  HttpServer server_;
  testing_support::StandinControl control_;
};

TEST_F(ToolchainKillConcurrent, DuringADownload) {
  ORVANE_SKIP_WHEN_SANITIZED();
  const std::string cmake = Path(archives_[testing_support::kCmakeRow]);
  testing_support::ServedFile held(archives_[testing_support::kCmakeRow].path);
  held.hold_after = std::filesystem::file_size(archives_[testing_support::kCmakeRow].path) / 2;
  held.etag = "\"cmake-1\"";
  server_.Serve(cmake, held);
  const std::filesystem::path part =
      ToolsFolder(temp_ / "install") / "downloads" / (archives_[testing_support::kCmakeRow].file_name + ".part");
  {
    testing_support::SpawnedProcess build(Arguments(temp_ / "install"), temp_ / "killed.log");
    ASSERT_TRUE(server_.WaitUntilHeld(cmake, std::chrono::seconds(60)))
        << testing_support::ReadFile(temp_ / "killed.log");
    // The server has sent half; the download writes its part file once the first bytes reach it.
    EXPECT_TRUE(testing_support::WaitUntil([&] { return std::filesystem::exists(part); }));
    build.Kill();
    EXPECT_EQ(build.Wait(), 128 + 9);
  }
  ASSERT_TRUE(std::filesystem::exists(part));  // the kill left it
  const std::uint64_t kept = std::filesystem::file_size(part);
  server_.Release(cmake);
  ExpectSameToolsAsAnUninterruptedBuild(temp_ / "install");
  // The build that went on asked only for what the killed one had not written (the reference
  // build asked for the whole archive before it).
  const std::vector<std::string> asked = server_.RangesAsked(cmake);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked.back(), kept == 0 ? "" : "bytes=" + std::to_string(kept) + "-");
}

// The tar and xwin are the build's direct children: the kill must end them too.
TEST_F(ToolchainKillConcurrent, DuringAnUnpackAndDuringXwin) {
  ORVANE_SKIP_WHEN_SANITIZED();
  for (const char* key : {"tar.wait", "xwin.wait"}) {
    SCOPED_TRACE(key);
    const std::filesystem::path go = temp_ / (std::string(key) + ".go");
    control_.SetPath(key, go);
    {
      testing_support::SpawnedProcess build(Arguments(temp_ / "install"), temp_ / "killed.log");
      const long tool = testing_support::WaitUntilStandinWaits(go);
      ASSERT_NE(tool, 0) << testing_support::ReadFile(temp_ / "killed.log");
      build.Kill();
      EXPECT_EQ(build.Wait(), 128 + 9);
      EXPECT_TRUE(testing_support::EndsAfterKill(tool));
    }
    control_.Set(key, "");
  }
  ExpectSameToolsAsAnUninterruptedBuild(temp_ / "install");
}

// Without a system tar the launcher unpacks in its own process, so the kill ends the unpack itself
// halfway through LLVM's archive: what it wrote is whole or a temporary file, and the next build
// unpacks the archive again over it.
TEST_F(ToolchainKillConcurrent, DuringAnUnpackInProcess) {
  ORVANE_SKIP_WHEN_SANITIZED();
  control_.Set("system-tar", "none");
  const std::filesystem::path go = temp_ / "unpack.go";
  control_.SetPath("unpack.wait", go);
  const std::filesystem::path llvm = ToolsFolder(temp_ / "install") / archives_[testing_support::kLlvmRow].folder;
  {
    testing_support::SpawnedProcess build(Arguments(temp_ / "install"), temp_ / "killed.log");
    ASSERT_NE(testing_support::WaitUntilStandinWaits(go), 0) << testing_support::ReadFile(temp_ / "killed.log");
    build.Kill();
    EXPECT_EQ(build.Wait(), 128 + 9);
  }
  EXPECT_TRUE(std::filesystem::is_directory(llvm));
  EXPECT_FALSE(std::filesystem::exists(llvm / ".ok"));
  control_.Set("unpack.wait", "");
  ExpectSameToolsAsAnUninterruptedBuild(temp_ / "install");
}

}  // namespace
}  // namespace launcher
