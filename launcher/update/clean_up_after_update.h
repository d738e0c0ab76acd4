// What a self-update leaves behind until the next launch: the staging folder and the ".old"
// entries, among them the previous launcher's own program file, which cannot be deleted while that
// process still runs. Every launch removes them on a thread of its own.
#ifndef ORVANE_LAUNCHER_UPDATE_CLEAN_UP_AFTER_UPDATE_H
#define ORVANE_LAUNCHER_UPDATE_CLEAN_UP_AFTER_UPDATE_H

#include "launcher/update/update_environment.h"

namespace launcher {

inline constexpr int kCleanUpRounds = 20;
inline constexpr std::chrono::milliseconds kCleanUpPause{500};

// Deletes the staging folder, then every entry of the launcher's folder whose extension is exactly
// ".old" (folders with their content), in up to 20 rounds 500 ms apart until all are gone: the
// previous launcher may still be ending. Errors are not reported.
void CleanUpAfterUpdate(const UpdateEnvironment& environment);

// The clean-up with the launcher's own environment on a detached thread, which the launcher never
// waits for (startup step 5).
void StartCleanUpAfterUpdate();

}  // namespace launcher

#endif
