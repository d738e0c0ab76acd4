/*
 * Gathers the real updater's state into one view that the caller owns, by separate reads in turn.
 */
#include "launcher/screens/updater_view.h"

namespace launcher {

UpdaterView SelfUpdaterControl::View() const {
  UpdaterView view;
  view.state = updater_.State();
  view.fraction = updater_.Fraction();
  view.text = updater_.CopyText();
  view.release = updater_.CopyRelease();
  return view;
}

}  // namespace launcher
