// The install step over laid-out install folders, with the game's presence, the shell and the
// runtime's services faked: which outputs are installed, the shaders, the install record, and the
// failures the player reads. The handshake with a real running game is in
// install_step_game_test.cpp, the runtime in vc_runtime_win32_test.cpp.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "launcher/platform/utf8.h"
#include "launcher/settings/folders.h"
#include "launcher/settings/install_state.h"
#include "launcher/steps/install_files.h"
#include "launcher/version.h"
#include "testing/install_step_fixture.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::EndsWith;
using testing::IsEmpty;
using testing::StartsWith;
using testing::UnorderedElementsAre;
using testing_support::ReadFile;
using testing_support::WriteFile;

#ifdef _WIN32
constexpr char kLineEnd[] = "\r\n";  // text files as Notepad writes them
#else
constexpr char kLineEnd[] = "\n";
#endif

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(PathToUtf8(entry.path().filename()));
  return names;
}

TEST(InstalledOutput, ProgramsAndLibrariesInLowerCaseAndTheGameSettings) {
  for (const char* name : {"rf2.exe", "rf2_upscalers.dll", "a.b.dll", "rf2.toml"}) {
    EXPECT_TRUE(IsInstalledOutput(name)) << name;
  }
  for (const char* name : {"VULKAN.DLL", "rf2.Exe", "rf2.pdb", "build.ninja", "rf2.toml.bak", "RF2.TOML", "exe", ".dll",
                           "rf2.exe.orvane-part", "other.toml"}) {
    EXPECT_FALSE(IsInstalledOutput(name)) << name;
  }
}

using InstallStepFakes = testing_support::InstallStepTest;

TEST_F(InstallStepFakes, InstallsTheProgramsLibrariesAndSettingsFromTheTopOfOutOnly) {
  WriteFile(out_ / "rf2.exe", "new game");
  WriteFile(out_ / "rf2_upscalers.dll", "upscalers");
  WriteFile(out_ / "vulkan_helper.dll", "helper");
  WriteFile(out_ / "rf2.toml", "[game]\n");
  WriteFile(out_ / "build.ninja", "# ninja");
  WriteFile(out_ / "rf2.pdb", "symbols");
  WriteFile(out_ / "LOUD.DLL", "capitals");
  WriteFile(out_ / "CMakeFiles" / "inner.dll", "not at the top");
  fs::create_directories(out_ / "folder.exe");
  WriteFile(install_ / "rf2.exe", "old game");  // replaced, not kept

  ASSERT_TRUE(RunStep(fake_.Services())) << Row().detail;
  EXPECT_THAT(NamesIn(install_), UnorderedElementsAre("build", "rf2.exe", "rf2_upscalers.dll", "vulkan_helper.dll",
                                                      "rf2.toml", "Orvane-install.ini"));
  EXPECT_EQ(ReadFile(install_ / "rf2.exe"), "new game");
  EXPECT_EQ(ReadFile(install_ / "rf2_upscalers.dll"), "upscalers");
  EXPECT_EQ(ReadFile(install_ / "rf2.toml"), "[game]\n");
  EXPECT_EQ(Row().state, StepState::Done);
  EXPECT_EQ(pipeline_.GameExe(), install_ / "rf2.exe");
  EXPECT_THAT(Log(), Contains("Installed: " + PathToUtf8(install_ / "rf2.exe") + " (Orvane " + LauncherVersion + ")"));
  // Not running at the start: no ready file, no waiting, nothing started.
  EXPECT_THAT(fake_.Calls().sleeps, IsEmpty());
  EXPECT_THAT(fake_.Calls().opened, IsEmpty());
  EXPECT_EQ(Details(), (std::vector<std::string>{""}));
}

// A game that was running is started again only when it left the restart file, that is when it
// closed for the update; one the player closed (or that called the update off) stays closed.
TEST_F(InstallStepFakes, TheGameIsRestartedOnlyWhenItLeftTheRestartFile) {
  for (const bool closed_for_the_update : {true, false}) {
    SCOPED_TRACE(closed_for_the_update ? "closed for the update" : "closed by the player");
    testing_support::FakeStepServices fake;
    fake.system_folder = fake_.system_folder;
    fake.game_running = {true, true, false};  // running at the start, then closes during the wait
    launcher::StepServices services = fake.Services();
    services.sleep = [&](std::chrono::milliseconds) {
      if (closed_for_the_update) WriteFile(install_ / "Orvane-update-restart", "");
    };
    WriteFile(out_ / "rf2.exe", "game");
    ASSERT_TRUE(RunStep(services)) << Row().detail;
    if (closed_for_the_update) {
      EXPECT_EQ(fake.Calls().opened, std::vector<fs::path>{install_ / "rf2.exe"});
      EXPECT_THAT(Log(), Contains("Restarting the game (it closed for the update)."));
    } else {
      EXPECT_THAT(fake.Calls().opened, IsEmpty());
    }
    EXPECT_FALSE(fs::exists(install_ / "Orvane-update-restart"));
    EXPECT_FALSE(fs::exists(install_ / "Orvane-update-ready"));
  }
}

TEST_F(InstallStepFakes, TheInstallRecordHoldsTheVersionAndTheLauncherThatInstalled) {
  WriteFile(out_ / "rf2.exe", "game");
  WriteFile(install_ / "Orvane-install.ini", "version=0.9.0\nlauncher=old\nextra=line\n");
  ASSERT_TRUE(RunStep(fake_.Services()));
  EXPECT_EQ(ReadFile(install_ / "Orvane-install.ini"), std::string("version=") + LauncherVersion + kLineEnd +
                                                           "launcher=" + PathToUtf8(RunningExecutablePath()) +
                                                           kLineEnd);
  EXPECT_EQ(ReadInstalledVersion(install_), LauncherVersion);  // as the home screen reads it
}

TEST_F(InstallStepFakes, ShadersAreCopiedIntoTheirFolderAndOldOnesStay) {
  WriteFile(out_ / "rf2.exe", "game");
  WriteFile(out_ / "shaders" / "present.vert.spv", "vertex v2");
  WriteFile(out_ / "shaders" / "post" / "sharpen.frag.spv", "fragment");
  fs::create_directories(out_ / "shaders" / "empty");
  WriteFile(install_ / "shaders" / "present.vert.spv", "vertex v1");
  WriteFile(install_ / "shaders" / "retired.frag.spv", "from an older build");
  ASSERT_TRUE(RunStep(fake_.Services())) << Row().detail;
  EXPECT_EQ(ReadFile(install_ / "shaders" / "present.vert.spv"), "vertex v2");
  EXPECT_EQ(ReadFile(install_ / "shaders" / "post" / "sharpen.frag.spv"), "fragment");
  EXPECT_TRUE(fs::is_directory(install_ / "shaders" / "empty"));
  EXPECT_EQ(ReadFile(install_ / "shaders" / "retired.frag.spv"), "from an older build");
}

TEST_F(InstallStepFakes, NoShadersFolderMakesNone) {
  WriteFile(out_ / "rf2.exe", "game");
  ASSERT_TRUE(RunStep(fake_.Services()));
  EXPECT_FALSE(fs::exists(install_ / "shaders"));
}

// Each failure stops the step on its row with its sentence, before the install record.
TEST_F(InstallStepFakes, FailuresNameWhatCouldNotBeInstalled) {
  // Nothing built.
  EXPECT_FALSE(RunStep(fake_.Services()));
  EXPECT_EQ(Row().state, StepState::Failed);
  EXPECT_EQ(Row().detail, "rf2.exe was not produced.");
  EXPECT_EQ(pipeline_.CopyError(), "rf2.exe was not produced.");
  EXPECT_EQ(pipeline_.GameExe(), install_ / "rf2.exe");  // set before the check, as Play reads it

  // A library whose place in the install folder is taken by a folder.
  WriteFile(out_ / "rf2.exe", "game");
  WriteFile(out_ / "rf2_upscalers.dll", "upscalers");
  fs::create_directories(install_ / "rf2_upscalers.dll");
  EXPECT_FALSE(RunStep(fake_.Services()));
  EXPECT_THAT(Row().detail, StartsWith("Copying rf2_upscalers.dll failed: "));
  EXPECT_THAT(Row().detail, EndsWith(" (is Orvane running?)"));
  fs::remove(install_ / "rf2_upscalers.dll");

  // A shader whose place is taken the same way.
  WriteFile(out_ / "shaders" / "present.vert.spv", "vertex");
  fs::create_directories(install_ / "shaders" / "present.vert.spv");
  EXPECT_FALSE(RunStep(fake_.Services()));
  EXPECT_THAT(Row().detail, StartsWith("Copying " + PathToUtf8(out_ / "shaders") + " failed: "));
  EXPECT_THAT(Log(), Contains("ERROR: " + Row().detail));
  EXPECT_FALSE(fs::exists(install_ / "Orvane-install.ini"));
}

}  // namespace
}  // namespace launcher
