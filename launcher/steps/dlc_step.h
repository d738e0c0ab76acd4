// The copies of the DLC step (step 4), apart from the step so that a test can hand them a writer
// whose commits it controls.
#ifndef ORVANE_LAUNCHER_STEPS_DLC_STEP_H
#define ORVANE_LAUNCHER_STEPS_DLC_STEP_H

#include <vector>

#include "launcher/content/records.h"
#include "launcher/platform/destination_writer.h"
#include "launcher/steps/step_reporter.h"

namespace launcher {

// Copies each pack of `dlc`, in list order, to "dlc" below the game folder `game` writes to,
// under its table file name, and logs "DLC added: " + its display name once that copy is in
// place. The first copy that fails fails the step's row with its "Copying ..." text and ends it.
bool CopyDlcPacks(const std::vector<Verdict>& dlc, DestinationWriter& game, StepReporter& report);

}  // namespace launcher

#endif
