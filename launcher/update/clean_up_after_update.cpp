/*
 * Clears a self-update's leftovers: the staging folder is tried once, while the ".old" entries are
 * listed afresh and retried each round.
 */
#include "launcher/update/clean_up_after_update.h"

#include <system_error>
#include <thread>
#include <vector>

namespace launcher {
namespace {

std::vector<std::filesystem::path> OldEntries(const std::filesystem::path& folder) {
  // Collected first, so that nothing is deleted from the folder while it is being iterated. A
  // folder that cannot be opened gives an empty list, which ends the clean-up.
  std::vector<std::filesystem::path> old;
  std::error_code error;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".old") old.push_back(entry.path());
  }
  return old;
}

}  // namespace

void CleanUpAfterUpdate(const UpdateEnvironment& environment) {
  environment.remove(StagingFolder(environment));
  for (int round = 1;; ++round) {
    bool all_gone = true;
    for (const std::filesystem::path& entry : OldEntries(environment.exe_folder)) {
      if (!environment.remove(entry)) all_gone = false;
    }
    // No pause follows the last round: 20 rounds wait 19 times, 9.5 seconds at most.
    if (all_gone || round == kCleanUpRounds) return;
    environment.pause(kCleanUpPause);
  }
}

void StartCleanUpAfterUpdate() {
  try {
    // The thread owns its environment, because this function returns while the thread may still be
    // using it.
    std::thread([environment = UpdateEnvironment()] { CleanUpAfterUpdate(environment); }).detach();
  } catch (const std::system_error&) {
    // No thread to spare at start: the leftovers stay until a later launch.
  }
}

}  // namespace launcher
