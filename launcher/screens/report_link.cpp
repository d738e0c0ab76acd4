/*
 * Draws the report link and, on a click, writes the report in the same call. The outcome's message
 * is kept in the UI state, which is how a failure stays visible in later frames and beside the
 * link wherever it is drawn.
 */
#include "launcher/screens/report_link.h"

#include "imgui.h"
#include "launcher/model/app_state.h"
#include "launcher/pipeline/pipeline.h"
#include "launcher/report/problem_report.h"
#include "launcher/screens/screen_context.h"
#include "launcher/ui/look.h"
#include "launcher/ui/os_actions.h"
#include "launcher/ui/palette.h"
#include "launcher/ui/text.h"
#include "launcher/ui/widgets.h"

namespace launcher {
namespace {

// Written on the UI thread: a report is a few files of at most 4 MiB, done in a moment.
void SaveReport(ScreenContext& context, const std::vector<StepStatus>& steps) {
  const ReportEnvironment& report = context.services.report;
  const std::filesystem::path& install = context.app.model.settings.install;
  const std::tm now = report.local_time();
  // The same time names the file and goes into the report, so the two agree.
  const std::filesystem::path file = ReportFileFor(report.desktop(), install, now);
  const ReportOutcome outcome = WriteReport(ReportEntries(report, install, steps), file, now);
  // Stored on success too: an empty message is what removes an earlier failure from view.
  context.app.ui.report_failure = outcome.message;
  if (outcome.ok) context.os.ShowInFolder(file);
}

}  // namespace

void SaveProblemReportLink(ScreenContext& context, float size, const std::vector<StepStatus>* shown_steps) {
  if (LinkText("Save a problem report", size, ColMuted)) {
    SaveReport(context, shown_steps != nullptr ? *shown_steps : context.pipeline.CopySteps());
  }
  // Read after the click is handled, so a new failure shows in the same frame.
  const std::string& failure = context.app.ui.report_failure;
  if (failure.empty()) return;
  ImGui::SameLine(0, Px(10));
  Text({FontRole::Body, size, ColBad}, "Couldn't save it");
  HoverTooltip(failure);
}

}  // namespace launcher
