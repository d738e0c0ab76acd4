// An updater whose view the test sets, counting what the screens asked of it.
#ifndef ORVANE_TESTING_SCREENS_FAKE_UPDATER_H
#define ORVANE_TESTING_SCREENS_FAKE_UPDATER_H

#include "launcher/screens/updater_view.h"

namespace testing_support {

class FakeUpdater final : public launcher::UpdaterControl {
 public:
  launcher::UpdaterView View() const override { return view; }
  void StartCheck() override { ++checks_started; }
  void StartInstall() override { ++installs_started; }

  launcher::UpdaterView view;
  int checks_started = 0;
  int installs_started = 0;
};

}  // namespace testing_support

#endif
