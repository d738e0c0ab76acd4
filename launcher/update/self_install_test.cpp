// The self-install on a launcher folder in a temporary directory, with the package and the release
// answer served from loopback and the platform's test tar unpacking it.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <vector>

#include "launcher/platform/utf8.h"
#include "launcher/update/clean_up_after_update.h"
#include "launcher/update/self_updater.h"
#include "testing/compressed_files.h"
#include "testing/digest.h"
#include "testing/release_json.h"
#include "testing/tar_writer.h"
#include "testing/update_world.h"

namespace launcher {
namespace {

using testing_support::FolderSnapshot;
using testing_support::OfferOptions;
using testing_support::PackageEntry;
using testing_support::SnapshotOf;
using testing_support::UpdateWorld;
using testing_support::WriteFile;

// Three top-level entries, each with an older counterpart from WriteOldLauncher. The payload
// folder holds a different file name than the old one, so a test can tell a folder replaced whole
// from one merged: after an install only "rf2.toml" may be in "payload".
const std::vector<PackageEntry> kRelease = {
    {"Orvane.exe", "MZ new launcher"},
    {"payload/", ""},
    {"payload/rf2.toml", "[payload] new"},
    {"readme.txt", "new readme"},
};

// The same entries below a top folder "Orvane".
std::vector<PackageEntry> Topped(const std::vector<PackageEntry>& entries) {
  // The top folder gets an entry of its own, and every other name moves below it, so
  // "payload/rf2.toml" becomes "Orvane/payload/rf2.toml" and ReleaseRoot picks "Orvane" instead of
  // the staging folder.
  std::vector<PackageEntry> topped = {{"Orvane/", ""}};
  for (PackageEntry entry : entries) {
    entry.name = "Orvane/" + entry.name;
    topped.push_back(entry);
  }
  return topped;
}

// Three entries the release replaces, one it does not contain and must leave alone, and a stale
// "Orvane.exe.old" that MoveEntries has to delete before it can give the current "Orvane.exe" that
// name.
void WriteOldLauncher(const UpdateWorld& world) {
  WriteFile(world.exe() / "Orvane.exe", "MZ old launcher");
  WriteFile(world.exe() / "payload" / "old.toml", "[payload] old");
  WriteFile(world.exe() / "readme.txt", "old readme");
  WriteFile(world.exe() / "launcher.log", "the player's own file");
  WriteFile(world.exe() / "Orvane.exe.old", "left from an update long ago");
}

// Every status the updater sets, in order.
struct StatusLog {
  // Guards texts, which the status callback writes. Steps() takes it by itself, so a caller that
  // already holds it would deadlock; a test that reads texts directly has to take it first.
  std::mutex lock;
  std::vector<std::string> texts;

  // The callback keeps a pointer to this log, so the log has to outlive any updater that still
  // reports through it. The tests declare the log before the updater for that reason.
  void Watch(UpdateEnvironment& environment) {
    environment.watch_status = [this](const std::string& text, float) {
      std::lock_guard<std::mutex> guard(lock);
      // Repeats in a row are kept once: progress calls whose megabytes round to the same number
      // would otherwise add a line each, as many as the download happens to make.
      if (texts.empty() || texts.back() != text) texts.push_back(text);
    };
  }
  // The texts without the download's progress lines.
  std::vector<std::string> Steps() {
    std::lock_guard<std::mutex> guard(lock);
    std::vector<std::string> steps;
    for (const std::string& text : texts) {
      // A text is dropped only if it both starts with "Downloading" and holds ": ". "Downloading
      // Orvane 1.2.0: 0 / 0 MB" goes, while "Downloading Orvane 1.2.0..." has no colon and stays
      // as a step.
      if (text.find(": ") == std::string::npos || text.rfind("Downloading", 0) != 0) steps.push_back(text);
    }
    return steps;
  }
};

TEST(SelfInstall, InstallsAFlatAndATopFolderPackageKeepingWhatItReplacedAsOld) {
  for (const bool topped : {false, true}) {
    SCOPED_TRACE(topped ? "top folder Orvane" : "flat");
    UpdateWorld world;
    WriteOldLauncher(world);
    world.Offer(topped ? Topped(kRelease) : kRelease);
    UpdateEnvironment environment = world.Environment();
    StatusLog log;
    log.Watch(environment);
    SelfUpdater updater(environment);

    ASSERT_EQ(testing_support::CheckAndInstall(updater), UpdateState::Installed) << updater.CopyText();

    EXPECT_EQ(updater.CopyText(), "Installed. Restarting the launcher...");
    EXPECT_EQ(updater.Fraction(), 1.0f);
    const FolderSnapshot after = SnapshotOf(world.exe());
    const auto digest = testing_support::DigestOf;
    // Folders are listed with a trailing slash and no digest. "Orvane.exe.old" must hold the
    // launcher just replaced, not the stale file that had the name before, and "payload.old" must
    // hold the old folder with its content, since a folder is renamed as one entry.
    EXPECT_EQ(after, (FolderSnapshot{{"Orvane.exe", digest("MZ new launcher")},
                                     {"Orvane.exe.old", digest("MZ old launcher")},
                                     {"launcher.log", digest("the player's own file")},
                                     {"payload/", ""},
                                     {"payload/rf2.toml", digest("[payload] new")},
                                     {"payload.old/", ""},
                                     {"payload.old/old.toml", digest("[payload] old")},
                                     {"readme.txt", digest("new readme")},
                                     {"readme.txt.old", digest("old readme")}}));
    // DoInstall deletes the package only after MoveEntries has succeeded, so its absence also
    // marks the end of a complete install.
    EXPECT_FALSE(std::filesystem::exists(world.DownloadedPackage()));
    EXPECT_EQ(log.Steps(),
              (std::vector<std::string>{"", "Starting...", "Downloading Orvane 1.2.0...", "Checking the download...",
                                        "Unpacking...", "Installing...", "Installed. Restarting the launcher..."}));
    // The division cuts off where the status text's "%.0f" rounds. Both give "0" for this package
    // of a few short entries; from half a megabyte up they could differ, 600000 bytes being "0"
    // here and "1" in the status.
    const std::string size = std::to_string(std::filesystem::file_size(world.ServedPackage()) / 1000000);
    // Taken only after log.Steps() has returned, because that call locks the same mutex.
    std::lock_guard<std::mutex> guard(log.lock);
    EXPECT_NE(std::find(log.texts.begin(), log.texts.end(), "Downloading Orvane 1.2.0: " + size + " / " + size + " MB"),
              log.texts.end());
  }
}

// Wine and Proton have no tar.exe: the launcher unpacks the package itself, a stored or deflated
// zip alike, and words a damaged one as the tar's failure is worded.
TEST(SelfInstall, WithoutATarTheLauncherUnpacksThePackageItself) {
  // Large enough that its compressed data reaches well past the byte the damaged round changes,
  // and made from a fixed start value so that every run packs the same bytes.
  std::string big(100000, '\0');
  std::uint32_t state = 1;
  // The unsigned product wraps at 32 bits by definition. Bits from the 16th up choose one of
  // sixteen letters, 'a' to 'p': the first state is 1103527590, shifted 16838, modulo 16 gives 6,
  // so the text starts with 'g'. So mixed a text shrinks to no less than about half its size.
  for (char& c : big) c = static_cast<char>('a' + ((state = state * 1103515245 + 12345) >> 16) % 16);
  std::vector<std::pair<std::string, std::string>> deflated;
  for (const PackageEntry& entry : Topped(kRelease)) deflated.emplace_back(entry.name, entry.bytes);
  deflated.emplace_back("Orvane/payload/big.bin", big);
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged" : "whole");
    UpdateWorld world;
    WriteOldLauncher(world);
    testing_support::WriteDeflatedZip(world.ServedPackage(), deflated);
    if (damaged) {
      std::string bytes = testing_support::ReadFile(world.ServedPackage());
      // The first match is the name in the entry's own header, in front of its data; the zip's
      // directory repeats it at the end. The name takes 22 bytes, so 1000 bytes on is inside the
      // compressed data, and one flipped bit leaves every name readable for CheckPackageNames.
      bytes[bytes.find("Orvane/payload/big.bin") + 1000] ^= 0x20;  // in the deflated data
      WriteFile(world.ServedPackage(), bytes);
    }
    // Offered after the damage, since the release has to list the digest of the damaged bytes.
    // Otherwise PackageReady would refuse the package and the unpacking would never be reached.
    world.OfferServedPackage({});
    UpdateEnvironment environment = world.Environment();
    // No file is at this path, which sends Unpack to UnpackArchive instead of a tar process.
    environment.tar = world.root() / "no tar here" / "tar.exe";
    const FolderSnapshot before = SnapshotOf(world.exe());
    SelfUpdater updater(environment);

    const UpdateState state = testing_support::CheckAndInstall(updater);
    if (damaged) {
      EXPECT_EQ(state, UpdateState::InstallFailed);
      EXPECT_EQ(updater.CopyText(),
                "Unpacking the update failed: The archive Orvane-1.2.0.zip is damaged (in "
                "\"Orvane/payload/big.bin\").");
      // Unpacking fails before MoveEntries runs, so even the stale "Orvane.exe.old" is still
      // there.
      EXPECT_EQ(SnapshotOf(world.exe()), before);
    } else {
      ASSERT_EQ(state, UpdateState::Installed) << updater.CopyText();
      EXPECT_EQ(testing_support::ReadFile(world.exe() / "payload" / "big.bin"), big);
      EXPECT_EQ(testing_support::ReadFile(world.exe() / "Orvane.exe"), "MZ new launcher");
    }
  }
}

// A package already downloaded is kept when its size and digest are the release's: nothing is
// fetched, and the status goes from "Starting..." straight to "Unpacking...".
TEST(SelfInstall, ReusesAPackageAlreadyDownloadedOnlyWhenItMatches) {
  for (const bool matches : {true, false}) {
    SCOPED_TRACE(matches ? "the same package" : "a package of the same size with other bytes");
    UpdateWorld world;
    WriteOldLauncher(world);
    world.Offer(kRelease);
    // copy_file creates no folders, and "updates" need not exist before the first download.
    std::filesystem::create_directories(world.DownloadedPackage().parent_path());
    std::filesystem::copy_file(world.ServedPackage(), world.DownloadedPackage());
    if (!matches) {
      std::string bytes = testing_support::ReadFile(world.DownloadedPackage());
      // One changed bit in the middle keeps the size the same, so PackageReady's size comparison
      // passes and only the SHA-256 can tell the packages apart.
      bytes[bytes.size() / 2] ^= 0x01;
      WriteFile(world.DownloadedPackage(), bytes);
    }
    UpdateEnvironment environment = world.Environment();
    StatusLog log;
    log.Watch(environment);
    SelfUpdater updater(environment);

    ASSERT_EQ(testing_support::CheckAndInstall(updater), UpdateState::Installed) << updater.CopyText();

    // Zero requests prove the reuse. In the other round exactly one is allowed: the package that
    // does not match is deleted and fetched once.
    EXPECT_EQ(world.server().Requests(UpdateWorld::PackagePath()), matches ? 0 : 1);
    const std::vector<std::string> steps = log.Steps();
    // Stops the test here if there are too few steps, before the indexes below would read past the
    // end.
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps[1], "Starting...");
    EXPECT_EQ(steps[2], matches ? "Unpacking..." : "Downloading Orvane 1.2.0...");
    EXPECT_EQ(testing_support::ReadFile(world.exe() / "Orvane.exe"), "MZ new launcher");
  }
}

// The release gives the package's digest, so a download that broke off goes on at the next
// install, asking only for the rest.
TEST(SelfInstall, APackageDownloadThatBrokeOffGoesOnAtTheNextInstall) {
  UpdateWorld world;
  WriteOldLauncher(world);
  world.Offer(kRelease);
  const std::uint64_t size = std::filesystem::file_size(world.ServedPackage());
  testing_support::ServedFile served(world.ServedPackage());
  // An ETag identifies one version of a file in HTTP. It is the same in both attempts, so the half
  // already on disk and the rest asked for later belong to one file.
  served.etag = "\"package-1\"";
  // The server hangs up after half of the package, which makes the size of the partial file
  // predictable below.
  served.close_after = size / 2;
  world.server().Serve(UpdateWorld::PackagePath(), served);
  {
    // This updater is gone before the second one is built, so what the next install continues from
    // can only come from the disk.
    SelfUpdater updater(world.Environment());
    EXPECT_NE(testing_support::CheckAndInstall(updater), UpdateState::Installed);
  }
  // += appends to the file name itself, giving "Orvane-1.2.0.zip.part". PackageReady deletes just
  // the path without ".part" before it downloads, which is why the partial file is still there for
  // the second attempt.
  const std::filesystem::path part = std::filesystem::path(world.DownloadedPackage()) += ".part";
  ASSERT_TRUE(std::filesystem::exists(part));
  EXPECT_EQ(std::filesystem::file_size(part), size / 2);
  EXPECT_EQ(testing_support::ReadFile(world.exe() / "Orvane.exe"), "MZ old launcher");

  served.close_after.reset();
  world.server().Serve(UpdateWorld::PackagePath(), served);
  SelfUpdater updater(world.Environment());
  ASSERT_EQ(testing_support::CheckAndInstall(updater), UpdateState::Installed) << updater.CopyText();
  // The first request asks for no range, the second for everything from the first missing byte on:
  // with a package of 900 bytes, "bytes=450-".
  EXPECT_EQ(world.server().RangesAsked(UpdateWorld::PackagePath()),
            (std::vector<std::string>{"", "bytes=" + std::to_string(size / 2) + "-"}));
  EXPECT_EQ(testing_support::ReadFile(world.exe() / "Orvane.exe"), "MZ new launcher");
  EXPECT_FALSE(std::filesystem::exists(part));
}

// The rest of the release is complete and valid, so a refusal can only be due to the added name.
std::vector<PackageEntry> ReleaseWith(const std::string& name) {
  std::vector<PackageEntry> entries = kRelease;
  entries.push_back({name, "written outside"});
  return entries;
}

// Each refusal leaves every entry of the launcher folder as it was, no staging folder beside it,
// and nothing new anywhere else; the package stays for the next attempt unless it is damaged.
TEST(SelfInstall, RefusesWhatItMustNotInstallAndLeavesTheFolderAsItWas) {
  const std::string leads_outside =
      "The downloaded release has entries that lead outside its own folder, so Orvane will not install it. Get it "
      "from the release page.";
  const std::string not_a_release =
      "The downloaded release does not look like an Orvane release (no Orvane.exe / payload).";
  // The expected message comes out of offer rather than standing in the table, because some
  // messages hold an address or a path that exists only once the case's own world does.
  struct Case {
    std::string what;
    // Offers the release; returns the message expected (compared by its start when it ends in ": ").
    std::function<std::string(UpdateWorld&)> offer;
    // Counts requests for the package's usual path only, so the case with a 404 address has false
    // here although the updater does ask the server for something.
    bool downloads;     // the package is fetched
    bool package_kept;  // and is still in "updates" afterwards
  };
  const auto offer = [](std::vector<PackageEntry> entries, std::string message, OfferOptions options = {}) {
    // Captures copies: the function runs long after the parameters of the outer lambda are gone.
    return [=](UpdateWorld& world) {
      world.Offer(entries, options);
      return message;
    };
  };
  OfferOptions unattached, undigested, misdigested;
  unattached.attach_package = false;
  undigested.list_digest = false;
  // Has the length of a real SHA-256 but does not match the package, so the updater downloads it,
  // finds the mismatch and deletes it.
  misdigested.listed_sha256 = std::string(64, 'A');
  std::vector<Case> cases = {
      {"no package attached",
       offer(kRelease,
             "Release 1.2.0 has no Orvane download attached yet. Try again later, or get it from the release page.",
             unattached),
       false, false},
      {"no digest listed",
       offer(kRelease,
             "Release 1.2.0 lists no SHA-256 for its download, so Orvane will not install it. Get it from the release "
             "page.",
             undigested),
       false, false},
      {"a digest that is not the package's",
       offer(kRelease, "The download is damaged (SHA-256 does not match GitHub's). Try again.", misdigested), true,
       false},
      {"a download that is not there",
       [](UpdateWorld& world) {
         OfferOptions missing;
         missing.asset_url = world.server().Url("/status/404");
         world.Offer(kRelease, missing);
         return "Download failed (HTTP 404): " + *missing.asset_url;
       },
       false, false},
      {"no Orvane.exe", offer({{"payload/", ""}, {"payload/x", "x"}}, not_a_release), true, true},
      {"a payload that is a file", offer({{"Orvane.exe", "MZ"}, {"payload", "x"}}, not_a_release), true, true},
      {"a damaged archive",  // a stored entry whose bytes no longer match its CRC-32
       [](UpdateWorld& world) {
         std::filesystem::create_directories(world.ServedPackage().parent_path());
         testing_support::WritePackage(world.ServedPackage(), kRelease);
         std::string bytes = testing_support::ReadFile(world.ServedPackage());
         // Changes a byte of the stored "Orvane.exe" after its CRC-32 was written. The names stay
         // intact and the digest is taken from the changed file, so the failure comes from the
         // unpacking. The rest of that message is the tar's own output, so only its start is
         // expected.
         bytes[bytes.find("MZ new")] = 'X';
         WriteFile(world.ServedPackage(), bytes);
         world.OfferServedPackage();
         return std::string("Unpacking the update failed: ");
       },
       true, true},
      {"a tar archive",
       [](UpdateWorld& world) {
         std::filesystem::create_directories(world.ServedPackage().parent_path());
         // Holds the entries of a valid release, in a format tar itself could unpack: the refusal
         // has to come from CheckPackageNames, which finds no zip and returns Unreadable before
         // tar is started.
         testing_support::TarWriter tar(world.ServedPackage());
         tar.AddFile("Orvane.exe", "MZ");
         tar.AddFolder("payload");
         tar.Finish();
         world.OfferServedPackage();
         return std::string(
             "The downloaded release is not a zip archive Orvane can read, so Orvane will not install "
             "it. Get it from the release page.");
       },
       true, true},
      {"an absolute entry into the test's folder",
       [&](UpdateWorld& world) {
         // The path is a real one inside the test's folder, so if the entry were ever written, the
         // comparison of the root before and after would show the file.
         world.Offer(ReleaseWith(PathToUtf8(world.root() / "absolute.txt")));
         return leads_outside;
       },
       true, true},
  };
  // Absolute paths, a drive letter with and without a root, a network share, and climbs with
  // either kind of slash. "payload/../../outside.txt" goes down one folder and up two, so it ends
  // one above the staging folder although it starts with a harmless name.
  for (const char* name : {"/x", "C:\\x", "C:x", "\\\\server\\share\\x", "../outside.txt", "payload/../../outside.txt",
                           "payload\\..\\..\\outside.txt"}) {
    cases.push_back({std::string("the entry ") + name, offer(ReleaseWith(name), leads_outside), true, true});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UpdateWorld world;
    WriteOldLauncher(world);
    const std::string message = c.offer(world);
    const FolderSnapshot launcher_before = world.LauncherFolder();
    // Taken after the offer, so the package being served is already part of the state to compare
    // with.
    const FolderSnapshot root_before = SnapshotOf(world.root());
    SelfUpdater updater(world.Environment());

    EXPECT_EQ(testing_support::CheckAndInstall(updater), UpdateState::InstallFailed);

    const std::string text = updater.CopyText();
    // "Unpacking the update failed: " ends in ": " and is compared by its start; the other
    // messages have to match to the last character. The size test comes first because size() - 2
    // would wrap around on a shorter string.
    const bool by_start = message.size() >= 2 && message.compare(message.size() - 2, 2, ": ") == 0;
    EXPECT_EQ(by_start ? text.substr(0, message.size()) : text, message);
    EXPECT_EQ(updater.Fraction(), 0.0f);
    EXPECT_EQ(world.LauncherFolder(), launcher_before);
    EXPECT_EQ(world.server().Requests(UpdateWorld::PackagePath()) > 0, c.downloads);
    EXPECT_EQ(std::filesystem::exists(world.DownloadedPackage()), c.package_kept);
    // Nothing new anywhere but the downloaded package: the staging folder goes with the attempt.
    EXPECT_FALSE(std::filesystem::exists(world.staging()));
    // Only entries below "data/" that were not there before are taken out of the comparison, such
    // as the downloaded package. A changed or missing older entry, or a new one elsewhere, still
    // fails it. erase returns the next entry, so the loop advances just when it keeps one.
    FolderSnapshot root_after = SnapshotOf(world.root());
    for (auto entry = root_after.begin(); entry != root_after.end();) {
      const bool expected_new = entry->first.rfind("data/", 0) == 0;
      entry = expected_new && root_before.count(entry->first) == 0 ? root_after.erase(entry) : std::next(entry);
    }
    EXPECT_EQ(root_after, root_before);
  }
}

TEST(SelfInstall, ALauncherFolderThatCannotBeWrittenIsSaidSo) {
  UpdateWorld world;
  world.Offer(kRelease);
  // A plain file stands where the launcher's parent folder would be, so no folder can be created
  // below it whatever rights the account running the test has.
  WriteFile(world.root() / "a file", "not a folder");
  UpdateEnvironment environment = world.Environment();
  environment.exe_folder = world.root() / "a file" / "Orvane";
  SelfUpdater updater(environment);

  EXPECT_EQ(testing_support::CheckAndInstall(updater), UpdateState::InstallFailed);

  EXPECT_EQ(updater.CopyText(), "The launcher's folder (" + PathToUtf8(environment.exe_folder) +
                                    ") cannot be written to, so it cannot update itself. Download the new version "
                                    "from the release page and unpack it over this one (or move Orvane to a folder "
                                    "you own).");
  // DoInstall makes the staging folder before it fetches anything, so a folder it cannot write to
  // costs no download.
  EXPECT_EQ(world.server().Requests(UpdateWorld::PackagePath()), 0);
}

// The third entry cannot be moved: every entry moved before it is put back, so the launcher's folder
// is exactly as before (names and digests) and no ".old" is left in place of anything. Either of
// the entry's two renames may be the one that fails.
TEST(SelfInstallRollback, AFailedThirdEntryPutsEveryEntryBack) {
  // Four top-level entries, each with a present counterpart once "zeta.dll" is written below. Each
  // therefore needs both renames, and a third rename of either kind comes up in whatever order the
  // folder is listed, with two finished entries to put back.
  const std::vector<PackageEntry> release = {{"Orvane.exe", "MZ new launcher"},
                                             {"payload/", ""},
                                             {"payload/rf2.toml", "[payload] new"},
                                             {"readme.txt", "new readme"},
                                             {"zeta.dll", "new zeta"}};
  for (const bool failing_replace : {false, true}) {
    SCOPED_TRACE(failing_replace ? "moving the present entry to .old fails" : "moving the new entry in fails");
    UpdateWorld world;
    WriteOldLauncher(world);
    WriteFile(world.exe() / "zeta.dll", "old zeta");
    // MoveEntries deletes a stale ".old" before renaming and the rollback cannot bring it back, so
    // leaving this one in would make the final comparison fail.
    std::filesystem::remove(world.exe() / "Orvane.exe.old");
    world.Offer(release);
    const FolderSnapshot before = world.LauncherFolder();
    UpdateEnvironment environment = world.Environment();
    int renames_of_the_kind = 0;
    std::filesystem::path refused;
    // A copy of the original function, taken before the member is replaced; calling
    // environment.rename inside the new one would call itself.
    const RenameEntryFn rename = environment.rename;
    environment.rename = [&](const std::filesystem::path& from, const std::filesystem::path& to, std::string& message) {
      // The two kinds are told apart by their paths: "payload" to "payload.old" is a replace, and
      // a move whose source lies directly in the staging folder is an install, which holds because
      // this package is flat. The rollback's renames, from ".old" back to the plain name, are
      // neither, so they are not counted and go through.
      const bool to_old = to.extension() == ".old";
      const bool into_place = from.parent_path() == world.staging();
      if ((failing_replace ? to_old : into_place) && ++renames_of_the_kind == 3) {
        // Both error messages name the entry's place in the launcher folder. That is the source
        // when the old entry is moved away and the destination when the new one is moved in.
        refused = failing_replace ? from : to;
        message = "Access is denied (test).";
        return false;
      }
      return rename(from, to, message);
    };
    SelfUpdater updater(environment);

    EXPECT_EQ(testing_support::CheckAndInstall(updater), UpdateState::InstallFailed);

    ASSERT_FALSE(refused.empty());
    EXPECT_EQ(updater.CopyText(), std::string(failing_replace ? "Could not replace " : "Could not install ") +
                                      PathToUtf8(refused) + ": Access is denied (test).");
    EXPECT_EQ(world.LauncherFolder(), before);
    EXPECT_FALSE(std::filesystem::exists(world.staging()));
  }
}

// Entries the release adds have nothing to put back: the rollback removes them, so the folder
// ends fully old. The last entry to move in fails; with two added entries, whatever order the
// folder lists them in, at least one of them was moved in before it.
TEST(SelfInstallRollback, AnEntryTheReleaseAddsIsRemovedAgain) {
  std::vector<PackageEntry> release = kRelease;
  release.push_back({"added.dll", "new library"});
  release.push_back({"added/", ""});
  release.push_back({"added/data.bin", "new data"});
  UpdateWorld world;
  WriteOldLauncher(world);
  // An old ".old" is removed to make room and not brought back: not part of "fully old".
  std::filesystem::remove(world.exe() / "Orvane.exe.old");
  world.Offer(release);
  const FolderSnapshot before = world.LauncherFolder();
  UpdateEnvironment environment = world.Environment();
  // Counts what lies directly in the release root, not the package's entries: files below
  // "payload" and "added" move with their folder. It must follow any change to kRelease's top
  // level, or the failure would come too early or not at all.
  const std::size_t entries = 5;  // Orvane.exe, payload, readme.txt, added.dll, added
  std::size_t moved_in = 0;
  std::vector<std::string> added_before_the_failure;
  const RenameEntryFn rename = environment.rename;
  environment.rename = [&](const std::filesystem::path& from, const std::filesystem::path& to, std::string& message) {
    if (from.parent_path() == world.staging()) {
      if (++moved_in == entries) {
        message = "Access is denied (test).";
        return false;
      }
      if (from.filename().string().starts_with("added")) added_before_the_failure.push_back(from.filename().string());
    }
    return rename(from, to, message);
  };
  SelfUpdater updater(environment);

  EXPECT_EQ(testing_support::CheckAndInstall(updater), UpdateState::InstallFailed);

  // The rollback renames from the launcher folder, not from staging, so it adds nothing to this
  // count; a larger number would mean that moving went on after the failure.
  EXPECT_EQ(moved_in, entries);
  // Without an added entry moved in before the failure, the comparison below would pass without
  // testing the removal.
  EXPECT_FALSE(added_before_the_failure.empty());
  EXPECT_EQ(world.LauncherFolder(), before);
}

// The clean-up at the next launch: the staging folder and every ".old" entry go; nothing else.
TEST(CleanUpAfterUpdate, RemovesTheStagingFolderAndEveryOldEntry) {
  UpdateWorld world;
  WriteFile(world.staging() / "Orvane" / "Orvane.exe", "unpacked");
  WriteFile(world.exe() / "Orvane.exe.old", "previous launcher");
  WriteFile(world.exe() / "payload.old" / "deep" / "file", "previous payload");
  // Names close to the pattern that have to stay: "notes.old.txt" ends in ".txt", and ".old" has
  // no extension in std::filesystem, since a leading dot starts the name.
  for (const char* kept : {"Orvane.exe", "notes.old.txt", ".old", "old", "payload/file"}) {
    WriteFile(world.exe() / kept, "kept");
  }
  UpdateEnvironment environment = world.Environment();
  int pauses = 0;
  // Counts instead of waiting. Everything here can be deleted in the first round, so no pause is
  // expected.
  environment.pause = [&](std::chrono::milliseconds) { ++pauses; };

  CleanUpAfterUpdate(environment);

  EXPECT_EQ(SnapshotOf(world.exe()), (FolderSnapshot{{".old", testing_support::DigestOf("kept")},
                                                     {"Orvane.exe", testing_support::DigestOf("kept")},
                                                     {"notes.old.txt", testing_support::DigestOf("kept")},
                                                     {"old", testing_support::DigestOf("kept")},
                                                     {"payload/", ""},
                                                     {"payload/file", testing_support::DigestOf("kept")}}));
  EXPECT_EQ(pauses, 0);
}

// An entry that cannot be deleted yet (the previous launcher still runs from it) is tried again
// every 500 ms, for at most 20 rounds; the others go in the first.
TEST(CleanUpAfterUpdate, TriesAgainHalfASecondApartForTwentyRoundsAtMost) {
  // 0 stands for never: attempts is raised before it is compared, so it starts at 1 and cannot
  // equal 0.
  for (const int deletable_in_round : {3, 0}) {
    SCOPED_TRACE(deletable_in_round == 0 ? "never deletable" : "deletable in round 3");
    UpdateWorld world;
    WriteFile(world.exe() / "Orvane.exe.old", "still running");
    WriteFile(world.exe() / "readme.txt.old", "gone at once");
    UpdateEnvironment environment = world.Environment();
    int attempts = 0;
    std::vector<std::chrono::milliseconds> pauses;
    const RemoveEntryFn remove = environment.remove;
    environment.remove = [&](const std::filesystem::path& entry) {
      if (entry.filename() != "Orvane.exe.old") return remove(entry);
      // The real removal runs only in the chosen round. For 3, the first two calls return false
      // without touching the file and the third deletes it.
      return ++attempts == deletable_in_round && remove(entry);
    };
    environment.pause = [&](std::chrono::milliseconds pause) { pauses.push_back(pause); };

    CleanUpAfterUpdate(environment);

    const int rounds = deletable_in_round == 0 ? 20 : deletable_in_round;
    EXPECT_EQ(attempts, rounds);
    // Pauses lie between rounds, with none after the last: 3 rounds make 2 pauses, and 20 rounds
    // make 19, or 9.5 seconds outside the test.
    EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>(rounds - 1, std::chrono::milliseconds(500)));
    EXPECT_FALSE(std::filesystem::exists(world.exe() / "readme.txt.old"));
    EXPECT_EQ(std::filesystem::exists(world.exe() / "Orvane.exe.old"), deletable_in_round == 0);
  }
}

}  // namespace
}  // namespace launcher
