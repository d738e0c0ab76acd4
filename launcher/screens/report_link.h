// The link "Save a problem report", shared by the build screen and the sidebar: it writes the
// report (launcher/report) to the desktop and shows it selected in the file manager. When the
// report could not be written, "Couldn't save it" stands beside the link, with the reason in a
// tooltip, until a later attempt works.
#ifndef ORVANE_LAUNCHER_SCREENS_REPORT_LINK_H
#define ORVANE_LAUNCHER_SCREENS_REPORT_LINK_H

#include <vector>

#include "launcher/pipeline/step_status.h"

namespace launcher {

struct ScreenContext;

// Draws the link at the cursor in the body font at `size`, in ColMuted; clicked, saves the report
// with the rows the screen shows as its step list (null: the pipeline's rows at the click).
void SaveProblemReportLink(ScreenContext& context, float size, const std::vector<StepStatus>* shown_steps = nullptr);

}  // namespace launcher

#endif
