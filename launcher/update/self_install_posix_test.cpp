// A package with a link out of it: bsdtar creates the link (it only refuses to write through one),
// so the check of the unpacked release is what refuses it, before anything is moved.
#include <gtest/gtest.h>

#include "launcher/update/self_updater.h"
#include "testing/update_world.h"

namespace launcher {
namespace {

using testing_support::PackageEntry;
using testing_support::SnapshotOf;
using testing_support::UpdateWorld;
using testing_support::WriteFile;

TEST(SelfInstall, APackageWithALinkOutOfItIsRefusedAfterTheUnpack) {
  constexpr unsigned kSymbolicLink = 0120777;
  for (const char* target : {"../../../outside", "/etc"}) {
    SCOPED_TRACE(target);
    UpdateWorld world;
    WriteFile(world.exe() / "Orvane.exe", "MZ old launcher");
    WriteFile(world.root() / "outside" / "file", "the player's");
    world.Offer({{"Orvane.exe", "MZ new"}, {"payload/", ""}, {"payload/tools", target, kSymbolicLink}});
    const testing_support::FolderSnapshot root_before = SnapshotOf(world.root() / "outside");
    SelfUpdater updater(world.Environment());

    EXPECT_EQ(testing_support::CheckAndInstall(updater), UpdateState::InstallFailed);

    EXPECT_EQ(updater.CopyText(),
              "The downloaded release has entries that lead outside its own folder, so Orvane will not install it. "
              "Get it from the release page.");
    EXPECT_FALSE(std::filesystem::exists(world.staging()));  // the link went with it
    EXPECT_EQ(testing_support::ReadFile(world.exe() / "Orvane.exe"), "MZ old launcher");
    EXPECT_FALSE(std::filesystem::exists(world.exe() / "payload"));
    EXPECT_EQ(SnapshotOf(world.root() / "outside"), root_before);
  }
}

}  // namespace
}  // namespace launcher
