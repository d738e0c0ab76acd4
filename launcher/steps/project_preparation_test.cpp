// The build step's preparation over a small payload: the manifest rewrite, incremental project and
// SDK copies with their counts, the previous-build line, and the checks that stop the build.
#include "launcher/steps/project_preparation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "launcher/pipeline/pipeline.h"
#include "launcher/platform/utf8.h"
#include "launcher/settings/folders.h"
#include "testing/build_step_fixture.h"
#include "testing/fake_step_services.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::Not;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// Each row is an input and its expected text. In the row with three paths the two that follow a
// quote change and the bare one between them stays, which shows that the quote is part of the
// match and that the search goes on past the first hit.
TEST(RewriteManifestGamePaths, OnlyTheGameFolderRightAfterAQuoteMovesOneUp) {
  const struct {
    const char* manifest;
    const char* rewritten;
  } cases[] = {
      {"executable = \"../../game/default.xex\"\n", "executable = \"../../../game/default.xex\"\n"},
      {"a = \"../../game/default.xex\"\nb = \"../../game/default.xexp\"\n",
       "a = \"../../../game/default.xex\"\nb = \"../../../game/default.xexp\"\n"},
      {"already = \"../../../game/default.xex\"\n", "already = \"../../../game/default.xex\"\n"},
      {"unquoted = ../../game/default.xex\n", "unquoted = ../../game/default.xex\n"},
      {"# see ../../game for the files\n", "# see ../../game for the files\n"},
      {"\"../../game\" ../../game \"../../game", "\"../../../game\" ../../game \"../../../game"},
      {"\"../../gamer/x\"", "\"../../../gamer/x\""},  // a plain text match, as the payload contract says
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RewriteManifestGamePaths(c.manifest), c.rewritten) << c.manifest;
}

// Runs PrepareProject on a temporary install and payload, with a real Pipeline as the reporter, so
// the tests can read the row and the log the player would see. A test may call Prepare() several
// times over the same folders to check what a repeat does.
class ProjectPreparationTest : public ::testing::Test {
 protected:
  ProjectPreparationTest()
      : pipeline_(StepTable{}),
        request_(testing_support::PrepareInstall(temp_ / "install", temp_ / "payload")),
        layout_(request_, BuiltInToolTable()) {
    // The layout above holds just paths, so the payload files can be written after it is built.
    testing_support::WriteSmallPayload(temp_ / "payload");
  }

  bool Prepare() {
    // Starts from a fresh result, so that previous_build or an environment from an earlier call
    // cannot satisfy a later check.
    prepared_ = PreparedProject();
    return PrepareProject(layout_, pipeline_, fake_.Services(), prepared_);
  }
  std::vector<std::string> Log() const { return pipeline_.CopyLogTail(1000); }
  StepStatus Row() const { return pipeline_.CopySteps()[kBuildStep]; }

  // Declared first because request_ is built from its path and layout_ from request_; it is also
  // destroyed last, after the members that refer to its folder.
  TempDir temp_;
  testing_support::FakeStepServices fake_;
  Pipeline pipeline_;  // the reporter; it never starts a run here
  BuildRequest request_;
  ProjectLayout layout_;
  PreparedProject prepared_;
};

TEST_F(ProjectPreparationTest, AFirstPreparationCopiesEverythingAndPointsTheManifestAtTheGame) {
  ASSERT_TRUE(Prepare()) << Row().detail;
  // CMakeLists.txt, rf2.toml, src/main.cpp and the manifest; portgen.exe and its package.
  EXPECT_THAT(Log(), Contains("Project files updated: 4, SDK files updated: 2"));
  EXPECT_THAT(Log(), Not(Contains("Previous build found: only what changed is rebuilt")));
  EXPECT_FALSE(prepared_.previous_build);
  // On success nothing touches the row after this text is set, so it is still there when the step
  // returns.
  EXPECT_EQ(Row().detail, "Preparing the project...");
  EXPECT_EQ(Row().progress, -1.0f);
  EXPECT_EQ(ReadFile(layout_.proj / "src" / "main.cpp"), "int main() { return 0; }\n");
  EXPECT_EQ(ReadFile(layout_.build_sdk / "bin" / "portgen.exe"), "stand-in recompiler");
  EXPECT_EQ(ReadFile(layout_.proj / "rf2_manifest.toml"),
            "[game]\nexecutable = \"../../../game/default.xex\"\npatch = \"../../../game/default.xexp\"\n");
  // Seen from the copy, the rewritten path is the install's game folder.
  EXPECT_TRUE(fs::equivalent(layout_.proj / "../../../game/default.xex", layout_.game_dir / "default.xex"));
  EXPECT_FALSE(fs::exists(layout_.proj / "shaders"));  // only an empty folder in the payload
  EXPECT_FALSE(prepared_.environment.empty());
}

TEST_F(ProjectPreparationTest, ARepeatWritesOnlyWhatChanged) {
  ASSERT_TRUE(Prepare());
  // Backdating the copies makes a rewrite visible: a file written again would get a current time,
  // even if its content stayed the same.
  const auto long_ago = testing_support::LongAgo();
  for (const fs::path& file :
       {layout_.proj / "rf2.toml", layout_.proj / "rf2_manifest.toml", layout_.build_sdk / "bin" / "portgen.exe"}) {
    fs::last_write_time(file, long_ago);
  }
  ASSERT_TRUE(Prepare());
  // The manifest copy differs from the payload's file, yet it counts as unchanged because it is
  // compared after the rewrite.
  EXPECT_EQ(Log().back(), "Project files updated: 0, SDK files updated: 0");
  EXPECT_EQ(fs::last_write_time(layout_.proj / "rf2_manifest.toml"), long_ago);
  EXPECT_EQ(fs::last_write_time(layout_.proj / "rf2.toml"), long_ago);

  // Just the last letter changes case, so the length stays the same and a comparison by size alone
  // would miss it.
  WriteFile(temp_ / "payload" / "sdk" / "bin" / "portgen.exe", "stand-in recompileR");
  // This text holds no game path, so the rewrite leaves it as it is; the one project file counted
  // below is the manifest.
  WriteFile(temp_ / "payload" / "project" / "rf2" / "rf2_manifest.toml", "[game]\n");
  ASSERT_TRUE(Prepare());
  EXPECT_EQ(Log().back(), "Project files updated: 1, SDK files updated: 1");
  EXPECT_EQ(ReadFile(layout_.build_sdk / "bin" / "portgen.exe"), "stand-in recompileR");
  // A change to the manifest must not cause its neighbours to be written again.
  EXPECT_EQ(fs::last_write_time(layout_.proj / "rf2.toml"), long_ago);
}

TEST_F(ProjectPreparationTest, AConfiguredBuildFolderIsAPreviousBuild) {
  // An empty file is enough, since only the existence of build.ninja is tested.
  WriteFile(layout_.out / "build.ninja", "");
  ASSERT_TRUE(Prepare());
  EXPECT_TRUE(prepared_.previous_build);
  // The line comes first in the log because it is written before any copying starts.
  EXPECT_EQ(Log().front(), "Previous build found: only what changed is rebuilt");
}

TEST_F(ProjectPreparationTest, AnIncompletePayloadStopsTheBuild) {
  const std::string message = "The launcher's payload folder is missing or incomplete (" +
                              PathToUtf8(temp_ / "payload") + "). Re-download Orvane.";
  fs::remove(temp_ / "payload" / "project" / "rf2" / "CMakeLists.txt");
  EXPECT_FALSE(Prepare());
  EXPECT_EQ(Row().state, StepState::Failed);
  EXPECT_EQ(Row().detail, message);

  // Puts CMakeLists.txt back, so that the missing SDK folder is the sole cause of the second
  // failure.
  testing_support::WriteSmallPayload(temp_ / "payload");
  fs::remove_all(temp_ / "payload" / "sdk");
  EXPECT_FALSE(Prepare());
  EXPECT_EQ(Row().detail, message);
  EXPECT_FALSE(fs::exists(layout_.proj));  // checked before anything is copied
}

// The emptied folder itself exists, but without a version folder inside it msvc stays empty. The
// SDK version is still found, so this covers the other half of Complete().
TEST_F(ProjectPreparationTest, AnEmptyMsvcFolderMeansTheMicrosoftLibrariesAreIncomplete) {
  fs::remove_all(layout_.winsdk / "VC" / "Tools" / "MSVC");
  fs::create_directories(layout_.winsdk / "VC" / "Tools" / "MSVC");
  EXPECT_FALSE(Prepare());
  EXPECT_EQ(Row().detail, "The Microsoft libraries are incomplete; delete " +
                              PathToUtf8(ToolsFolder(request_.install_dir)) + " and build again.");
  // Fail also writes its sentence to the log behind \"ERROR: \", and nothing is logged after it
  // because the step returns at once.
  EXPECT_EQ(Log().back(), "ERROR: " + Row().detail);
}

}  // namespace
}  // namespace launcher
