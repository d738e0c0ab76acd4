// The wizard with the real classifier behind its slots: fixture files from our builders are
// dropped and picked, classified on their tasks as the frame loop collects them, and lead to an
// enabled "Build Ravenfall II".
#include <gtest/gtest.h>

#include <thread>

#include "launcher/model/app_state.h"
#include "testing/content_fixtures.h"
#include "testing/digest.h"
#include "testing/screens/screen_harness.h"
#include "testing/stfs_builder.h"
#include "testing/xdvdfs_writer.h"
#include "testing/xex_builder.h"

namespace launcher {
namespace {

using testing_support::ScreenHarness;
using testing_support::WriteFile;

void FramesUntilClassified(ScreenHarness& h) {
  h.Frame();  // takes a dropped path in
  for (int i = 0; i < 5000 && !h.model().pending.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    h.Frame();
  }
  h.Frame();
  ASSERT_TRUE(h.model().pending.empty()) << "a classification did not finish";
}

TEST(WizardWithClassifier, FixtureFilesLeadToAnEnabledBuild) {
  ScreenHarness h;
  const std::string xex = testing_support::BuildXex({});
  const std::filesystem::path iso = h.dir / "files" / "rf2.iso";
  std::filesystem::create_directories(iso.parent_path());
  testing_support::XdvdfsWriter(testing_support::Dir("", {testing_support::File("default.xex", xex)}))
      .WriteDiscImage(iso, 0);
  testing_support::StfsSpec tu;
  tu.content_type = 0x000B0000;
  const std::string tu_bytes = testing_support::BuildStfsHeader(tu);
  const std::filesystem::path tu_file = h.dir / "files" / "TU_3K7W2PX_000000G000000.00000000000G4";
  WriteFile(tu_file, tu_bytes);
  const std::filesystem::path dlc = h.dir / "files" / "dlc";
  WriteFile(dlc / "3B7E91C0D24F6A85E1907BC3D5A2F84E6C19B07A2D", testing_support::DlcPackage());
  WriteFile(dlc / "costume", testing_support::DlcPackage(u"Alloy Vesk costume"));
  h.context.services.digests.executable = testing_support::DigestOf(xex);
  h.context.services.digests.title_update = testing_support::DigestOf(tu_bytes);

  h.Frame();
  {  // dropped on the window, as the window procedure hands it over
    std::lock_guard<std::mutex> guard(h.app().inbox.dropped_lock);
    h.app().inbox.dropped_paths.push_back(iso);
  }
  FramesUntilClassified(h);
  ASSERT_NE(h.FindText("Ravenfall II (disc image) - verified."), nullptr);
  EXPECT_NE(h.FindShownPath(iso), nullptr);
  h.Click("Next");

  h.os.picks.push_back({tu_file});
  h.Click("Browse for file...");
  FramesUntilClassified(h);
  ASSERT_NE(h.FindText("Title Update #2 - verified."), nullptr);
  h.Click("Next");

  h.os.picks.push_back({dlc});
  h.Click("Browse for folder...");
  FramesUntilClassified(h);
  ASSERT_NE(h.FindText("2 of 4 found and verified"), nullptr);
  EXPECT_NE(h.FindShownPath(dlc), nullptr);
  h.Click("Next");

  ASSERT_EQ(h.app().ui.wizard_step, 3);
  h.Click("##license");
  const RecordedButton* build = h.FindButton("Build Ravenfall II");
  ASSERT_NE(build, nullptr);
  EXPECT_TRUE(build->enabled);
}

}  // namespace
}  // namespace launcher
