#include "launcher/steps/dlc_step.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "launcher/content/dlc_table.h"
#include "launcher/pipeline/pipeline.h"
#include "launcher/platform/utf8.h"
#include "launcher/steps/all_steps.h"
#include "testing/fake_step_services.h"
#include "testing/fixture_game.h"
#include "testing/folder_tree.h"
#include "testing/held_commits.h"
#include "testing/temp_dir.h"

#ifdef _WIN32
#include <windows.h>

#include "launcher/platform/system_message_win32.h"
#endif

namespace launcher {
namespace {

using testing::ElementsAre;
using testing_support::ReadFile;
using testing_support::WriteFile;

// The system's words for a file that is not there.
#ifdef _WIN32
const std::string kNoSuchFileText = SystemMessage(ERROR_FILE_NOT_FOUND);
#else
const std::string kNoSuchFileText = std::generic_category().message(ENOENT);
#endif

class DlcStepTest : public ::testing::Test {
 protected:
  DlcStepTest() : pipeline_(StepTable{}) { request_.install_dir = temp_ / "install"; }

  // A pack of the row, as the player named it.
  void Add(int row, const std::string& file_name, const std::string& bytes) {
    WriteFile(temp_ / file_name, bytes);
    Verdict dlc;
    dlc.kind = ContentKind::Dlc;
    dlc.ok = true;
    dlc.path = temp_ / file_name;
    dlc.dlc_slot = row;
    request_.dlc.push_back(dlc);
  }

  bool RunStep() { return DlcStep(request_, pipeline_, fake_.Services()); }
  StepStatus Row() const { return pipeline_.CopySteps()[kDlcStep]; }
  std::filesystem::path Placed(int row) const {
    return temp_ / "install" / "game" / "dlc" / std::string(DlcTable[static_cast<std::size_t>(row)].file_name);
  }

  testing_support::TempDir temp_;
  testing_support::FakeStepServices fake_;
  BuildRequest request_;
  Pipeline pipeline_;
};

// Packs land under their table names whatever the player's files were called; a later build
// overwrites the same file and never removes a pack it was not given.
TEST_F(DlcStepTest, PacksLandUnderTheirTableNamesAndStay) {
  Add(0, "mission mode.bin", testing_support::FixtureDlc(0));
  Add(2, "costume", testing_support::FixtureDlc(2));
  ASSERT_TRUE(RunStep()) << pipeline_.CopyError();
  EXPECT_EQ(Row().state, StepState::Done);
  EXPECT_EQ(ReadFile(Placed(0)), testing_support::FixtureDlc(0));
  EXPECT_EQ(ReadFile(Placed(2)), testing_support::FixtureDlc(2));
  EXPECT_THAT(pipeline_.CopyLogTail(10),
              ElementsAre("DLC added: Mission Mode", "DLC added: Night Strider Vesk costume"));

  request_.dlc.clear();
  Add(2, "renamed again", "newer copy");
  ASSERT_TRUE(RunStep()) << pipeline_.CopyError();
  EXPECT_EQ(ReadFile(Placed(2)), "newer copy");
  EXPECT_EQ(ReadFile(Placed(0)), testing_support::FixtureDlc(0));
  EXPECT_EQ(testing_support::FolderTree(Placed(0).parent_path()).size(), 2u);  // no temporary file left
}

TEST_F(DlcStepTest, NoPacksSkipTheStepAndKeepWhatIsThere) {
  WriteFile(Placed(1), "from an earlier build");
  for (const bool rebuild : {false, true}) {
    request_.rebuild_installed = rebuild;
    ASSERT_TRUE(RunStep());
    EXPECT_EQ(Row().state, StepState::Skipped);
    EXPECT_EQ(Row().detail, rebuild ? "Kept as installed." : "None added (optional).");
  }
  EXPECT_EQ(ReadFile(Placed(1)), "from an earlier build");
}

// A pack gone since it was added (an unplugged drive) is named with the system's own words.
TEST_F(DlcStepTest, APackThatCannotBeReadNamesItsFile) {
  Add(3, "alloy", "x");
  std::filesystem::remove(temp_ / "alloy");
  EXPECT_FALSE(RunStep());
  EXPECT_EQ(Row().state, StepState::Failed);
  EXPECT_EQ(Row().detail, "Copying " + PathToUtf8(temp_ / "alloy") + " failed: " + kNoSuchFileText);
  EXPECT_FALSE(std::filesystem::exists(Placed(3)));
}

// Each pack's line follows its own copy into place: when a later pack fails (here its flush, as on
// a full disk), the log still names the packs the game folder holds.
TEST_F(DlcStepTest, APackThatFailsLeavesTheLinesOfThePacksBeforeIt) {
  Add(0, "mission mode.bin", testing_support::FixtureDlc(0));
  Add(1, "second", testing_support::FixtureDlc(1));
  Add(2, "third", testing_support::FixtureDlc(2));
  testing_support::HeldCommits commits;
  commits.FailFlushOf("dlc/" + std::string(DlcTable[1].file_name));
  DestinationWriter game(temp_ / "install" / "game", commits.Platform());
  EXPECT_FALSE(CopyDlcPacks(request_.dlc, game, pipeline_));

  const std::string failure = "Copying " + PathToUtf8(temp_ / "second") + " failed: No space left on device";
  EXPECT_THAT(pipeline_.CopyLogTail(10), ElementsAre("DLC added: Mission Mode", "ERROR: " + failure));
  EXPECT_EQ(Row().state, StepState::Failed);
  EXPECT_EQ(Row().detail, failure);
  EXPECT_EQ(ReadFile(Placed(0)), testing_support::FixtureDlc(0));
  EXPECT_FALSE(std::filesystem::exists(Placed(1)));
  EXPECT_FALSE(std::filesystem::exists(Placed(2)));
}

}  // namespace
}  // namespace launcher
