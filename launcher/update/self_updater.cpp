/*
 * Runs the release check and the install on a worker thread and publishes their outcome to the
 * thread that reads it. A start sets Checking or Installing before it launches the worker, and the
 * worker stores its end state last, once the text and the release are in place. A reader that sees
 * an end state therefore finds the matching text as well.
 */
#include "launcher/update/self_updater.h"

#include <utility>

#include "launcher/update/release_check.h"
#include "launcher/update/version_compare.h"
#include "launcher/version.h"

namespace launcher {

SelfUpdater::SelfUpdater() : SelfUpdater(UpdateEnvironment()) {}

SelfUpdater::SelfUpdater(UpdateEnvironment environment) : environment_(std::move(environment)) {}

SelfUpdater::~SelfUpdater() { JoinWorker(); }

void SelfUpdater::JoinWorker() {
  if (worker_.joinable()) worker_.join();
}

std::string SelfUpdater::CopyText() const {
  std::lock_guard<std::mutex> guard(lock_);
  return text_;
}

ReleaseInfo SelfUpdater::CopyRelease() const {
  std::lock_guard<std::mutex> guard(lock_);
  return release_;
}

void SelfUpdater::SetStatus(const std::string& text, float fraction) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    text_ = text;
    fraction_.store(fraction);
  }
  // Called after the lock is released, because a watcher that calls CopyText would otherwise
  // deadlock on the mutex.
  if (environment_.watch_status) environment_.watch_status(text, fraction);
}

void SelfUpdater::StartCheck() {
  const UpdateState state = State();
  if (state == UpdateState::Checking || state == UpdateState::Installing) return;
  // A finished worker stays joinable, and assigning a new thread over a joinable one terminates
  // the process.
  JoinWorker();
  state_.store(UpdateState::Checking);
  SetStatus("", 0.0f);
  worker_ = std::thread(&SelfUpdater::Check, this);
}

void SelfUpdater::StartInstall() {
  const UpdateState state = State();
  if (state != UpdateState::UpdateAvailable && state != UpdateState::InstallFailed) return;
  JoinWorker();
  state_.store(UpdateState::Installing);
  SetStatus("Starting...", -1.0f);
  worker_ = std::thread(&SelfUpdater::Install, this);
}

void SelfUpdater::Check() {
  ReleaseInfo release = CheckLatestRelease(std::string("Orvane-launcher/") + LauncherVersion, environment_.api);
  UpdateState result = UpdateState::CheckFailed;
  if (release.outcome == 1) {
    result =
        CompareVersions(release.version, LauncherVersion) > 0 ? UpdateState::UpdateAvailable : UpdateState::UpToDate;
  }
  {
    std::lock_guard<std::mutex> guard(lock_);
    // Must come before the move below, which may leave the message empty.
    text_ = release.outcome == 0 ? release.message : std::string();
    release_ = std::move(release);
  }
  state_.store(result);
}

void SelfUpdater::Install() {
  std::string error;
  if (DoInstall(error)) {
    SetStatus("Installed. Restarting the launcher...", 1.0f);
    state_.store(UpdateState::Installed);
  } else {
    SetStatus(error, 0.0f);
    state_.store(UpdateState::InstallFailed);
  }
}

}  // namespace launcher
