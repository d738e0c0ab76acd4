/*
 * Checks DecideAfterUpdate against a table of option, check and version combinations. The function
 * takes plain values besides the model, so no pipeline or updater has to be set up.
 */
#include "launcher/model/after_update.h"

#include <gtest/gtest.h>

#include "launcher/model/launcher_model.h"

namespace launcher {
namespace {

TEST(AfterUpdate, DecidesFromTheOptionsTheCheckAndTheInstalledVersion) {
  using A = AfterUpdateAction;
  using U = UpdateState;
  struct Case {
    bool update;   // --update
    bool updated;  // --updated
    bool done;     // auto_action_done
    bool running;  // a build runs
    U state;
    const char* installed;
    bool can_rebuild;
    A expected;
  };
  // The version rows hold while LauncherVersion is above 1.0 and no higher than 1.1.0. A launcher
  // past 1.1.0 would turn the "1.1.0" rows from Nothing into Rebuild, so they have to move along
  // with the version. Most rows differ from a neighbour in one field, which shows what that field
  // decides.
  const Case cases[] = {
      {false, false, false, false, U::UpToDate, "1.0", true, A::Wait},  // neither option
      {false, true, false, false, U::Idle, "1.0", true, A::Rebuild},
      {false, true, false, false, U::Idle, "1.1.0", true, A::Nothing},
      {false, true, false, false, U::Idle, "1.2", true, A::Nothing},
      {false, true, false, false, U::Idle, "1.0", false, A::Nothing},
      {false, true, false, false, U::Idle, "", true, A::Nothing},  // nothing installed
      {false, true, true, false, U::Idle, "1.0", true, A::Wait},   // already taken
      {false, true, false, true, U::Idle, "1.0", true, A::Wait},   // a build runs
      {true, false, false, false, U::Idle, "1.0", true, A::Wait},  // the check is yet to run
      {true, false, false, false, U::Checking, "1.0", true, A::Wait},
      {true, false, false, false, U::UpdateAvailable, "1.0", true, A::StartInstall},
      {true, false, false, false, U::UpToDate, "1.0", true, A::Rebuild},
      {true, false, false, false, U::CheckFailed, "1.0", true, A::Rebuild},
      {true, false, false, false, U::CheckFailed, "1.1.0", true, A::Nothing},
      {false, true, false, false, U::UpdateAvailable, "1.0", true, A::Rebuild},  // found, but not asked to install
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // A fresh model for each row, so nothing carries over from the one before.
    LauncherModel app;
    app.update_requested = c.update;
    app.updated_restart = c.updated;
    app.auto_action_done = c.done;
    app.installed_version = c.installed;
    // The number printed on failure is the row's position in the table, counted from zero.
    EXPECT_EQ(DecideAfterUpdate(app, c.running, c.state, c.can_rebuild), c.expected) << "case " << i;
  }
}

}  // namespace
}  // namespace launcher
