// The launcher's own update: the release check, and the replacement of the running launcher by a
// newer release with a rollback on the first failure. One SelfUpdater lives for the whole launcher
// process; the UI starts its work and reads its state every frame. Its check or install runs on
// one worker thread at a time, joined before the next one starts and when the updater goes.
// DoInstall is defined in self_install.cpp.
#ifndef ORVANE_LAUNCHER_UPDATE_SELF_UPDATER_H
#define ORVANE_LAUNCHER_UPDATE_SELF_UPDATER_H

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "launcher/update/release_info.h"
#include "launcher/update/update_environment.h"

namespace launcher {

enum class UpdateState : std::int32_t {
  Idle = 0,
  Checking = 1,
  UpToDate = 2,
  UpdateAvailable = 3,
  CheckFailed = 4,
  Installing = 5,
  Installed = 6,  // the shell restarts the launcher
  InstallFailed = 7,
};

class SelfUpdater {
 public:
  SelfUpdater();  // the launcher's own environment
  explicit SelfUpdater(UpdateEnvironment environment);
  ~SelfUpdater();  // waits for a running check or install
  SelfUpdater(const SelfUpdater&) = delete;
  SelfUpdater& operator=(const SelfUpdater&) = delete;

  // Readers for the UI thread: the state and fraction without a lock, copies under it.
  UpdateState State() const { return state_.load(); }
  float Fraction() const { return fraction_.load(); }  // -1: no measurable progress
  std::string CopyText() const;
  ReleaseInfo CopyRelease() const;  // the last check's result

  // Nothing while a check or install runs; otherwise a check on a new worker.
  void StartCheck();
  // Nothing unless the state is UpdateAvailable or InstallFailed; otherwise the install of the
  // checked release on a new worker.
  void StartInstall();

  // Replaces the text and the fraction (the worker's progress and results).
  void SetStatus(const std::string& text, float fraction);
  // The install itself, on the worker: false with a message for the player in `error`.
  bool DoInstall(std::string& error);

 private:
  void Check();
  void Install();
  void JoinWorker();
  // Parts of DoInstall (self_install.cpp): the package in place and verified, then unpacked.
  bool PackageReady(const std::filesystem::path& package, const ReleaseInfo& release, std::string& error);
  bool Unpack(const std::filesystem::path& package, const std::filesystem::path& staging, std::string& error);

  const UpdateEnvironment environment_;
  std::atomic<UpdateState> state_{UpdateState::Idle};
  std::atomic<float> fraction_{0.0f};
  mutable std::mutex lock_;  // guards release_ and text_
  ReleaseInfo release_;
  std::string text_;
  std::thread worker_;
};

}  // namespace launcher

#endif
