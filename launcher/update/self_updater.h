// The launcher's own update: the release check and the replacement of the running launcher.
#ifndef ORVANE_LAUNCHER_UPDATE_SELF_UPDATER_H
#define ORVANE_LAUNCHER_UPDATE_SELF_UPDATER_H

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "launcher/update/release_info.h"

namespace launcher {

enum class UpdateState : std::int32_t {
  Idle = 0,
  Checking = 1,
  UpToDate = 2,
  UpdateAvailable = 3,
  CheckFailed = 4,
  Installing = 5,
  Installed = 6,
  InstallFailed = 7,
};

// The release check and the self-install are not built yet, so the updater stays Idle: nothing
// is checked, and the one-time action after an update waits for a check that never comes.
class SelfUpdater {
 public:
  UpdateState State() const { return state_.load(); }
  float Fraction() const { return fraction_.load(); }
  std::string CopyText() const;
  ReleaseInfo CopyRelease() const;
  void StartCheck();
  void StartInstall();

 private:
  std::atomic<UpdateState> state_{UpdateState::Idle};
  std::atomic<float> fraction_{0.0f};
  mutable std::mutex lock_;
  std::string text_;
  ReleaseInfo release_;
};

}  // namespace launcher

#endif
