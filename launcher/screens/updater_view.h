// How the screens see the launcher's own updater: a copy of its state, progress, status text and
// release, taken once per frame, and the two things they may ask of it. Tests drive every state
// through a fake of UpdaterControl; the launcher hands the real SelfUpdater.
#ifndef ORVANE_LAUNCHER_SCREENS_UPDATER_VIEW_H
#define ORVANE_LAUNCHER_SCREENS_UPDATER_VIEW_H

#include <string>

#include "launcher/update/release_info.h"
#include "launcher/update/self_updater.h"

namespace launcher {

struct UpdaterView {
  UpdateState state = UpdateState::Idle;
  float fraction = 0.0f;  // -1: no measurable progress
  std::string text;       // status or failure text
  ReleaseInfo release;

  // A release check or a self-install is under way.
  bool Busy() const { return state == UpdateState::Checking || state == UpdateState::Installing; }
};

class UpdaterControl {
 public:
  virtual ~UpdaterControl() = default;
  virtual UpdaterView View() const = 0;
  virtual void StartCheck() = 0;
  virtual void StartInstall() = 0;
};

class SelfUpdaterControl final : public UpdaterControl {
 public:
  explicit SelfUpdaterControl(SelfUpdater& updater) : updater_(updater) {}
  UpdaterView View() const override;
  void StartCheck() override { updater_.StartCheck(); }
  void StartInstall() override { updater_.StartInstall(); }

 private:
  SelfUpdater& updater_;
};

}  // namespace launcher

#endif
