/*
 * Runs the title update step directly against a temporary install folder and checks the row, the
 * log and the patch file it leaves. The fixture writes a valid package but does not put it in the
 * request, so each test chooses between a build with a package and a rebuild without one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "launcher/pipeline/pipeline.h"
#include "launcher/steps/all_steps.h"
#include "testing/fake_step_services.h"
#include "testing/fixture_game.h"
#include "testing/folder_tree.h"
#include "testing/stfs_builder.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

class TitleUpdateStepTest : public ::testing::Test {
 protected:
  // An empty step table is enough: the pipeline serves only as the reporter, and the tests call
  // the step themselves.
  TitleUpdateStepTest() : pipeline_(StepTable{}) {
    request_.install_dir = temp_ / "install";
    WriteFile(temp_ / "TU_2", testing_support::FixtureTitleUpdate());
  }

  bool RunStep() { return TitleUpdateStep(request_, pipeline_, fake_.Services()); }
  StepStatus Row() const { return pipeline_.CopySteps()[kTitleUpdateStep]; }
  std::filesystem::path Patch() const { return temp_ / "install" / "game" / "default.xexp"; }

  // Declared first, so it is destroyed last, after the members that may refer to paths in it.
  testing_support::TempDir temp_;
  testing_support::FakeStepServices fake_;
  BuildRequest request_;
  Pipeline pipeline_;
};

// What is in place may come from another package: a build with one always extracts again.
TEST_F(TitleUpdateStepTest, APackageIsExtractedEvenOverAPatchInPlace) {
  WriteFile(Patch(), "an older patch");
  request_.title_update.path = temp_ / "TU_2";
  ASSERT_TRUE(RunStep()) << pipeline_.CopyError();
  EXPECT_EQ(Row().state, StepState::Done);
  EXPECT_EQ(ReadFile(Patch()), testing_support::FixturePatch());
  EXPECT_EQ(pipeline_.CopyLogTail(10), std::vector<std::string>{"Title Update #2: default.xexp extracted"});
  // The one entry is default.xexp itself.
  EXPECT_EQ(testing_support::FolderTree(Patch().parent_path()).size(), 1u);  // no temporary file left
}

TEST_F(TitleUpdateStepTest, ARebuildKeepsThePatchInPlaceOrAsksForThePackage) {
  // A temporary file left by a killed extraction is no patch.
  WriteFile(Patch().parent_path() / "default.xexp.orvane-part", "half");
  // The request's package path is still empty, which makes this a rebuild; the leftover has
  // another name than the patch, so the step finds none.
  EXPECT_FALSE(RunStep());
  EXPECT_EQ(Row().state, StepState::Failed);
  EXPECT_EQ(Row().detail, "Title Update #2 is missing. Add it again and build.");

  WriteFile(Patch(), "patch");
  ASSERT_TRUE(RunStep());
  EXPECT_EQ(Row().state, StepState::Skipped);
  EXPECT_EQ(Row().detail, "Already applied.");
  EXPECT_EQ(ReadFile(Patch()), "patch");
}

TEST_F(TitleUpdateStepTest, APackageWithoutThePatchFailsWithTheReadersText) {
  // A package whose only entry is default.xex: it can be read, but the lookup by name finds no
  // patch.
  testing_support::StfsPackageSpec spec;
  testing_support::StfsEntry other;
  other.name = "default.xex";
  other.data = "not the patch";
  spec.entries.push_back(other);
  WriteFile(temp_ / "other", testing_support::StfsPackage(spec).Bytes());
  request_.title_update.path = temp_ / "other";
  EXPECT_FALSE(RunStep());
  EXPECT_EQ(Row().state, StepState::Failed);
  EXPECT_EQ(Row().detail, "\"default.xexp\" was not found in the package.");
  // Nothing may be left under the final name, since a later rebuild would take it for the patch
  // and skip the step.
  EXPECT_FALSE(std::filesystem::exists(Patch()));
}

}  // namespace
}  // namespace launcher
