// The toolchain step with the real services: archives with the real names and layouts served by
// the loopback server, downloaded by DownloadFile, checked by Sha256File, unpacked by a real tar
// (bsdtar here; the stand-in tar.exe under Wine, which has no tar of its own) or, with no system
// tar at all, by the launcher itself from real compressed archives, and the stand-in xwin run
// through RunProcess. The server and the tools' output readers are threads of their own, hence
// "Concurrent" in the suite's name.
#include <gtest/gtest.h>

#include "launcher/pipeline/pipeline.h"
#include "launcher/settings/folders.h"
#include "launcher/steps/all_steps.h"
#include "testing/http_server.h"
#include "testing/temp_dir.h"
#include "testing/tool_archives.h"

namespace launcher {
namespace {

using testing_support::HttpServer;
using testing_support::TempDir;

ToolArchive RowOf(const testing_support::ToolArchive& archive, const HttpServer& server) {
  return {archive.label, server.Url("/tools/" + archive.file_name), archive.sha256, archive.folder};
}

// With the platform's test tar, or with none (as under Wine and Proton).
class ToolchainEndToEndConcurrent : public ::testing::TestWithParam<bool> {
 protected:
  static bool SystemTar() { return GetParam(); }
};

TEST_P(ToolchainEndToEndConcurrent, FetchesUnpacksAndMarksEveryToolFromTheLoopbackServer) {
  TempDir temp;
  const std::vector<testing_support::ToolArchive> archives = testing_support::WriteToolArchives(
      temp / "served",
      SystemTar() ? testing_support::DefaultToolArchiveFormat() : testing_support::ToolArchiveFormat::kCompressed);
  HttpServer server;
  for (const testing_support::ToolArchive& archive : archives)
    server.Serve("/tools/" + archive.file_name, archive.path);

  StepServices services = RealStepServices();
  services.tools = {
      RowOf(archives[testing_support::kLlvmRow], server), RowOf(archives[testing_support::kXzRow], server),
      RowOf(archives[testing_support::kCmakeRow], server), RowOf(archives[testing_support::kNinjaRow], server),
      RowOf(archives[testing_support::kXwinRow], server)};
#ifdef _WIN32
  services.tar = testing_support::StandinProgram("tar.exe");
#endif
  if (!SystemTar()) services.tar = temp / "no tar here" / "tar.exe";
  services.free_bytes = [](const std::filesystem::path&) { return std::uint64_t{100'000'000'000}; };
  BuildRequest request;
  request.install_dir = temp / "install";
  Pipeline reporter{StepTable{}};

  ASSERT_TRUE(ToolchainStep(request, reporter, services)) << reporter.CopyError();
  EXPECT_EQ(reporter.CopySteps()[kToolchainStep].state, StepState::Done);

  const std::filesystem::path tools = ToolsFolder(request.install_dir);
  for (const testing_support::ToolArchive& archive : archives) {
    if (archive.folder == "xz") continue;  // this tar reads .tar.xz itself
    EXPECT_TRUE(std::filesystem::exists(tools / archive.folder / ".ok")) << archive.label;
  }
  EXPECT_FALSE(std::filesystem::exists(tools / "xz"));
  EXPECT_TRUE(std::filesystem::is_regular_file(tools / "cmake-4.4.5-windows-x86_64" / "bin" / "cmake.exe"));
  EXPECT_TRUE(std::filesystem::is_regular_file(tools / "xwin-0.10.0-x86_64-pc-windows-msvc" / "xwin.exe"));
  // Made by the unpacked xwin.exe, which must have come out whole and runnable.
  EXPECT_TRUE(std::filesystem::is_directory(tools / "winsdk" / "VC" / "Tools" / "MSVC"));
  EXPECT_TRUE(std::filesystem::exists(tools / "winsdk" / ".ok"));
  EXPECT_FALSE(std::filesystem::exists(tools / "xwin-cache"));
  EXPECT_TRUE(std::filesystem::is_empty(tools / "downloads"));
  EXPECT_TRUE(std::filesystem::exists(tools / "toolchain-v1.ok"));
  for (const testing_support::ToolArchive& archive : archives) {
    EXPECT_EQ(server.Requests("/tools/" + archive.file_name), archive.folder == "xz" ? 0 : 1) << archive.label;
  }
}

INSTANTIATE_TEST_SUITE_P(Routes, ToolchainEndToEndConcurrent, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithTheSystemTar" : "WithoutATar";
                         });

}  // namespace
}  // namespace launcher
