#include "launcher/update/self_updater.h"

namespace launcher {

std::string SelfUpdater::CopyText() const {
  std::lock_guard<std::mutex> guard(lock_);
  return text_;
}

ReleaseInfo SelfUpdater::CopyRelease() const {
  std::lock_guard<std::mutex> guard(lock_);
  return release_;
}

// Until the release check exists there is nothing to start.
void SelfUpdater::StartCheck() {}

void SelfUpdater::StartInstall() {}

}  // namespace launcher
