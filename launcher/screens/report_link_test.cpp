/*
 * Runs the report link inside whole launcher frames, through a harness that records the texts and
 * buttons drawn and the calls made to the system. The tests find the link among the recorded
 * texts, click its middle, and then check where it stands, which zip was written and what was
 * shown to the player. A frame has to be drawn before the link can be looked up, since positions
 * come from what was recorded.
 */
#include "launcher/screens/report_link.h"

#include <gtest/gtest.h>

#include "launcher/pipeline/pipeline.h"
#include "launcher/tools/zip_names.h"
#include "launcher/ui/palette.h"
#include "testing/screens/same_colour.h"
#include "testing/screens/screen_harness.h"
#include "testing/zip_entries.h"

namespace launcher {
namespace {

using testing_support::ScreenHarness;

constexpr char kLink[] = "Save a problem report";
// Known ahead only because the harness supplies a fixed local time for the report's name.
constexpr char kReportName[] = "Orvane-report-20250102-030405.zip";

// Only the toolchain step is replaced; it reports its failure to the pipeline and returns false.
StepTable StepsThatFailFirst() {
  StepTable steps = testing_support::StepsThatSucceed();
  steps[kToolchainStep] = [](Pipeline& p, const BuildRequest&) {
    p.SetRunning(kToolchainStep);
    p.Fail(kToolchainStep, "Download failed (no connection?).");
    return false;
  };
  return steps;
}

// The link on the build screen (right of the sidebar) or in the sidebar.
const RecordedText* FindLink(ScreenHarness& h, bool on_build_screen) {
  // The sidebar is 330 wide at scale 1, so x tells the two links apart: 34 is the sidebar's, 386
  // the build screen's. The pointer leads into the recorder's own list, and the tests finish with
  // it before drawing again.
  for (const RecordedText& text : h.ui.recorder().texts) {
    if (text.text == kLink && (text.pos.x > 330) == on_build_screen) return &text;
  }
  return nullptr;
}

void ClickLink(ScreenHarness& h, bool on_build_screen) {
  const RecordedText* link = FindLink(h, on_build_screen);
  // A failed ASSERT leaves only this helper; the calling test runs on, and its own checks then
  // fail as well.
  ASSERT_NE(link, nullptr);
  h.ClickAt(ImVec2(link->pos.x + 0.5f * link->extent.x, link->pos.y + 0.5f * link->extent.y));
}

void FailABuild(ScreenHarness& h) {
  h.StartBuild();
  h.WaitUntilFinished();
  // The wait ends when the build does; this frame makes the recorded texts show the finished
  // state.
  h.Frame();
}

// On a line of its own under the failure and its reassurance, above the step list; the row of
// buttons below keeps "Open the build log" for the failure texts that say "(see the log)".
TEST(ReportLink, AfterAFailedBuildItStandsUnderTheFailure) {
  ScreenHarness h(1.0f, StepsThatFailFirst());
  FailABuild(h);
  const RecordedText* link = FindLink(h, true);
  const RecordedText* reassurance =
      h.FindText("Nothing is lost - finished steps are kept. Fix the problem and build again.");
  const RecordedText* first_row = h.FindText("Download the build tools");
  ASSERT_TRUE(link && reassurance && first_row);
  EXPECT_FLOAT_EQ(link->pos.x, 330 + 56);
  EXPECT_GE(link->pos.y, reassurance->pos.y + reassurance->extent.y);
  EXPECT_LT(link->pos.y + link->extent.y, first_row->pos.y);
  EXPECT_FLOAT_EQ(link->size, 15);
  EXPECT_TRUE(testing_support::SameColour(link->colour, ColMuted));
  const RecordedButton* log = h.FindButton("Open the build log");
  ASSERT_NE(log, nullptr);
  EXPECT_GT(log->min.y, link->pos.y);
}

TEST(ReportLink, NotOnTheBuildScreenWhileABuildRunsOrAfterOneThatSucceeded) {
  for (const bool running : {true, false}) {
    ScreenHarness h(1.0f,
                    running ? testing_support::StepsThatRunUntilCancelled() : testing_support::StepsThatSucceed());
    h.StartBuild();
    // The running case must not wait here, because its steps end only when cancelled.
    if (!running) h.WaitUntilFinished();
    h.Frame();
    EXPECT_NE(h.FindButton(running ? "Cancel" : "Play"), nullptr);
    EXPECT_EQ(FindLink(h, true), nullptr) << running;
    EXPECT_NE(FindLink(h, false), nullptr) << running;  // the sidebar's stays
    // Lets the steps that are still held finish before the harness goes away.
    h.pipeline().cancel_requested = true;
  }
}

TEST(ReportLink, TheSidebarHasItBelowReportAProblem) {
  ScreenHarness h;
  h.Frame();
  const RecordedText* report = h.FindText("Report a problem");
  const RecordedText* link = FindLink(h, false);
  ASSERT_TRUE(report && link);
  EXPECT_FLOAT_EQ(link->pos.x, 34);
  EXPECT_FLOAT_EQ(link->pos.y, report->pos.y + 22);
  // Measured from the bottom of a window 680 high, which puts the link at y = 618 and "Report a
  // problem" at 596.
  EXPECT_FLOAT_EQ(link->pos.y, 680 - 62);
  EXPECT_FLOAT_EQ(link->size, report->size);
  EXPECT_TRUE(testing_support::SameColour(link->colour, report->colour));
  // The text has to end by x = 296, keeping the same 34 on the right as on the left.
  EXPECT_LE(link->pos.x + link->extent.x, 330 - 34);
}

// Both links write the report on the desktop and show it selected; the build screen's carries the
// rows as it shows them, the sidebar's the pipeline's rows of the moment.
TEST(ReportLink, ClickedItSavesTheReportOnTheDesktopAndShowsItSelected) {
  for (const bool on_build_screen : {true, false}) {
    ScreenHarness h(1.0f, StepsThatFailFirst());
    // For the sidebar's turn no build is started, so its first row cannot read "Failed" and no
    // build log leads the zip.
    if (on_build_screen) FailABuild(h);
    h.Frame();
    ClickLink(h, on_build_screen);
    const std::filesystem::path file = h.desktop / kReportName;
    EXPECT_EQ(h.os.calls, std::vector<std::string>{"select " + file.string()}) << on_build_screen;
    std::string problem;
    const std::optional<std::vector<testing_support::ZipEntry>> entries =
        testing_support::ReadZipEntries(file, problem);
    ASSERT_TRUE(entries) << problem;
    EXPECT_EQ(entries->back().name, "system.txt");
    // The order in the zip matters: system.txt comes last, steps.txt just before it, and the build
    // log, if there is one, first.
    const testing_support::ZipEntry& steps = (*entries)[entries->size() - 2];
    ASSERT_EQ(steps.name, "steps.txt");
    EXPECT_EQ(steps.bytes.starts_with("1. Download the build tools: Failed"), on_build_screen) << steps.bytes;
    EXPECT_EQ(entries->front().name == "Orvane-build.log", on_build_screen);
    EXPECT_EQ(h.FindText("Couldn't save it"), nullptr);
  }
}

TEST(ReportLink, WithoutADesktopItGoesToTheInstallFolder) {
  ScreenHarness h;
  // An empty path stands for a missing desktop.
  h.desktop.clear();
  h.Frame();
  ClickLink(h, false);
  const std::filesystem::path file = h.dir / "install" / kReportName;
  EXPECT_EQ(h.os.calls, std::vector<std::string>{"select " + file.string()});
  EXPECT_TRUE(ReadZipNames(file));
}

TEST(ReportLink, AReportThatCouldNotBeWrittenSaysSoUntilOneIs) {
  ScreenHarness h;
  // A plain file used as the desktop makes writing below it fail without relying on folder
  // permissions.
  testing_support::WriteFile(h.dir / "not-a-folder", "");
  h.desktop = h.dir / "not-a-folder";
  h.Frame();
  ClickLink(h, false);
  EXPECT_TRUE(h.os.calls.empty());
  const RecordedText* failed = h.FindText("Couldn't save it");
  ASSERT_NE(failed, nullptr);
  EXPECT_TRUE(testing_support::SameColour(failed->colour, ColBad));
  const RecordedText* link = FindLink(h, false);
  ASSERT_NE(link, nullptr);
  // The gap is 10 pixels at scale 1, counted from the link's right end.
  EXPECT_FLOAT_EQ(failed->pos.x, link->pos.x + link->extent.x + 10);
  h.Hover("Couldn't save it");
  // Only the start of the reason is compared; what follows the colon is left open.
  const std::string why = "The problem report could not be saved to " + (h.desktop / kReportName).string() + ": ";
  const RecordedText* reason = h.FindTextContaining(why);
  ASSERT_NE(reason, nullptr);

  // The same harness goes on with a usable desktop, so the failure text must vanish through the
  // successful save itself, not through a fresh state.
  h.desktop = h.dir / "Desktop";
  ClickLink(h, false);
  EXPECT_EQ(h.os.calls, std::vector<std::string>{"select " + (h.desktop / kReportName).string()});
  EXPECT_EQ(h.FindText("Couldn't save it"), nullptr);
}

}  // namespace
}  // namespace launcher
