// The updater's states as the UI sees them: what a check ends in, and the starts that do nothing.
#include "launcher/update/self_updater.h"

#include <gtest/gtest.h>

#include "testing/release_json.h"
#include "testing/update_world.h"

namespace launcher {
namespace {

using testing_support::OfferOptions;
using testing_support::UpdateWorld;
using testing_support::WaitWhileBusy;

const std::vector<testing_support::PackageEntry> kRelease = {{"Orvane.exe", "MZ new"}, {"payload/", ""}};

TEST(SelfUpdater, ACheckEndsInTheStateItsAnswerMeans) {
  struct Case {
    const char* version;  // offered; empty: the server answers 404
    UpdateState state;
    const char* text;
  };
  // Only a CompareVersions result above 0 counts as an update. For 1.0.9 against 1.1.0 the second
  // components, 0 and 1, give -1, so an older release ends in UpToDate just like an equal one.
  const Case cases[] = {
      {"1.2.0", UpdateState::UpdateAvailable, ""},
      {"1.1.0", UpdateState::UpToDate, ""},  // this launcher's own version
      {"1.0.9", UpdateState::UpToDate, ""},
      {"", UpdateState::CheckFailed, "No Orvane release is published yet."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    UpdateWorld world;
    if (*c.version != '\0') {
      OfferOptions options;
      options.version = c.version;
      world.Offer(kRelease, options);
    }
    SelfUpdater updater(world.Environment());
    EXPECT_EQ(updater.State(), UpdateState::Idle);

    updater.StartCheck();

    EXPECT_EQ(WaitWhileBusy(updater), c.state);
    EXPECT_EQ(updater.CopyText(), c.text);
    // A failed check replaces the stored release too, so its version is expected to be empty.
    EXPECT_EQ(updater.CopyRelease().version, c.version);
    // StartCheck resets the fraction to 0 and Check leaves it alone.
    EXPECT_EQ(updater.Fraction(), 0.0f);
  }
}

TEST(SelfUpdater, StartsThatDoNotFitTheStateDoNothing) {
  UpdateWorld world;
  OfferOptions current;
  current.version = "1.1.0";
  world.Offer(kRelease, current);
  SelfUpdater up_to_date(world.Environment());
  up_to_date.StartInstall();  // nothing was checked yet
  EXPECT_EQ(up_to_date.State(), UpdateState::Idle);
  up_to_date.StartCheck();
  ASSERT_EQ(WaitWhileBusy(up_to_date), UpdateState::UpToDate);
  up_to_date.StartInstall();
  EXPECT_EQ(up_to_date.State(), UpdateState::UpToDate);
  // The package was not requested, so neither of the refused installs got as far as a download.
  EXPECT_EQ(world.server().Requests(UpdateWorld::PackagePath("1.1.0")), 0);

  // A check asked for while an install runs (its download is held back) is not started.
  world.Offer(kRelease);
  // Serves the answer already on offer again at the same path, changed only by the hold. While the
  // package is held back the install cannot finish, so the two starts below meet the Installing
  // state for certain and not by lucky timing.
  testing_support::ServedFile held(world.ServedPackage());
  held.hold_after = 0;
  world.server().Serve(UpdateWorld::PackagePath(), held);
  SelfUpdater installing(world.Environment());
  installing.StartCheck();
  ASSERT_EQ(WaitWhileBusy(installing), UpdateState::UpdateAvailable);
  installing.StartInstall();
  ASSERT_TRUE(world.server().WaitUntilHeld(UpdateWorld::PackagePath(), std::chrono::seconds(30)));
  // Taken before the refused check and compared again once the install has ended, so that a late
  // request would show as well.
  const int checks = world.server().Requests(testing_support::kLatestReleasePath);
  installing.StartCheck();
  installing.StartInstall();
  EXPECT_EQ(installing.State(), UpdateState::Installing);
  world.server().Release(UpdateWorld::PackagePath());
  EXPECT_EQ(WaitWhileBusy(installing), UpdateState::Installed) << installing.CopyText();
  EXPECT_EQ(world.server().Requests(testing_support::kLatestReleasePath), checks);
  // A single download shows that the second StartInstall did not launch another install.
  EXPECT_EQ(world.server().Requests(UpdateWorld::PackagePath()), 1);

  // After a failed install, both a new check and a new install may start.
  UpdateWorld failing;
  OfferOptions misdigested;
  // The package does not have this digest, so each install fails even though its download
  // succeeds.
  misdigested.listed_sha256 = std::string(64, 'A');
  failing.Offer(kRelease, misdigested);
  SelfUpdater retried(failing.Environment());
  ASSERT_EQ(testing_support::CheckAndInstall(retried), UpdateState::InstallFailed);
  retried.StartInstall();
  EXPECT_EQ(WaitWhileBusy(retried), UpdateState::InstallFailed);
  // One request for each install: the retry downloads the package again instead of keeping the one
  // that failed. Both installs work from the release stored by the single check.
  EXPECT_EQ(failing.server().Requests(UpdateWorld::PackagePath()), 2);
  retried.StartCheck();
  // The release on offer is still newer than the launcher, so the new check leads from
  // InstallFailed back to UpdateAvailable.
  EXPECT_EQ(WaitWhileBusy(retried), UpdateState::UpdateAvailable);
}

}  // namespace
}  // namespace launcher
