// The self-install in a build with a release key (and in one without), with the package and its
// signature served from loopback.
#include "launcher/update/package_signature.h"

#include <gtest/gtest.h>

#include <functional>

#include "launcher/update/self_updater.h"
#include "testing/update_world.h"

namespace launcher {
namespace {

using testing_support::FolderSnapshot;
using testing_support::OfferOptions;
using testing_support::PackageEntry;
using testing_support::SnapshotOf;
using testing_support::UpdateWorld;
using testing_support::WriteFile;

const std::vector<PackageEntry> kRelease = {{"Orvane.exe", "MZ new launcher"}, {"payload/", ""}};

const std::string kSignaturePath = UpdateWorld::PackagePath() + ".sig";

P256KeyPair NewKey() {
  const std::optional<P256KeyPair> key = P256GenerateKeyPair();
  EXPECT_TRUE(key.has_value());
  return key.value_or(P256KeyPair{});
}

void WriteOldLauncher(const UpdateWorld& world) {
  WriteFile(world.exe() / "Orvane.exe", "MZ old launcher");
  WriteFile(world.exe() / "payload" / "old.toml", "[payload] old");
}

std::filesystem::path DownloadedSignature(const UpdateWorld& world) {
  std::filesystem::path file = world.DownloadedPackage();
  file += ".sig";
  return file;
}

TEST(PackageSignature, ASignedReleaseInstallsAndLeavesNoSignatureBehind) {
  const P256KeyPair key = NewKey();
  UpdateWorld world;
  WriteOldLauncher(world);
  OfferOptions options;
  options.signing_key = key;
  world.Offer(kRelease, options);
  SelfUpdater updater(world.Environment(key.public_key));

  ASSERT_EQ(testing_support::CheckAndInstall(updater), UpdateState::Installed) << updater.CopyText();

  EXPECT_EQ(testing_support::ReadFile(world.exe() / "Orvane.exe"), "MZ new launcher");
  EXPECT_EQ(world.server().Requests(kSignaturePath), 1);
  EXPECT_EQ(SnapshotOf(world.data() / "updates"), FolderSnapshot{});
}

// What a build with a release key refuses. The launcher's folder stays exactly as it was; a
// release that lists no signature is refused before its package is downloaded; a signature that
// is there but does not hold takes the package with it, since the package is not the key's and must
// not be reused; a package downloaded before stays for a signed release of the same package, and so
// does one whose signature's download failed.
TEST(PackageSignature, ABuildWithAReleaseKeyRefusesWhatItsKeyDidNotSign) {
  const P256KeyPair key = NewKey();
  const std::string not_signed =
      "Release 1.2.0 is not signed with Orvane's release key, so it was not installed. Get it from the release page "
      "if you trust it.";
  const std::string not_orvanes = "The download does not carry Orvane's signature. It was not installed.";
  struct Case {
    const char* what;
    std::function<void(UpdateWorld&)> offer;
    std::string message;
    bool package_kept;
    bool package_downloaded = true;
  };
  const auto offered = [](std::function<void(OfferOptions&)> change) {
    return [change](UpdateWorld& world) {
      OfferOptions options;
      change(options);
      world.Offer(kRelease, options);
    };
  };
  const Case cases[] = {
      {"no signature", offered([](OfferOptions&) {}), not_signed, false, false},
      {"no signature for a package downloaded before",
       [](UpdateWorld& world) {
         world.Offer(kRelease);
         std::filesystem::create_directories(world.DownloadedPackage().parent_path());
         std::filesystem::copy_file(world.ServedPackage(), world.DownloadedPackage());
       },
       not_signed, true, false},
      {"another key's signature", offered([](OfferOptions& options) { options.signing_key = NewKey(); }), not_orvanes,
       false},
      {"a signature of other bytes",
       [&](UpdateWorld& world) {
         WriteFile(world.root() / "other.zip", "other bytes");
         OfferOptions options;
         options.signature_file = testing_support::SignatureFileFor(world.root() / "other.zip", key);
         world.Offer(kRelease, options);
       },
       not_orvanes, false},
      {"a signature that is no hexadecimal",
       offered([](OfferOptions& options) { options.signature_file = std::string(128, 'x') + "\n"; }), not_orvanes,
       false},
      {"a signature past 4 KiB",
       offered([](OfferOptions& options) { options.signature_file = std::string(5000, 'a') + "\n"; }), not_orvanes,
       false},
      {"a signature the server does not have",
       [](UpdateWorld& world) {
         OfferOptions options;
         options.signature_file = "listed, but answered with 404";
         world.Offer(kRelease, options);
         testing_support::ServedFile missing(world.root() / "no such file");
         world.server().Serve(kSignaturePath, missing);
       },
       "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UpdateWorld world;
    WriteOldLauncher(world);
    c.offer(world);
    const FolderSnapshot before = world.LauncherFolder();
    SelfUpdater updater(world.Environment(key.public_key));

    EXPECT_EQ(testing_support::CheckAndInstall(updater), UpdateState::InstallFailed);

    const std::string message =
        c.message.empty() ? "Download failed (HTTP 404): " + world.server().Url(kSignaturePath) : c.message;
    EXPECT_EQ(updater.CopyText(), message);
    EXPECT_EQ(world.LauncherFolder(), before);
    EXPECT_FALSE(std::filesystem::exists(world.staging()));
    EXPECT_EQ(std::filesystem::exists(world.DownloadedPackage()), c.package_kept);
    EXPECT_FALSE(std::filesystem::exists(DownloadedSignature(world)));
    EXPECT_EQ(world.server().Requests(UpdateWorld::PackagePath()) > 0, c.package_downloaded);
  }
}

// A development build installs as it always has: it never asks for the signature, so not even
// one that no key made stands in its way.
TEST(PackageSignature, ADevelopmentBuildInstallsWithoutLookingAtTheSignature) {
  UpdateWorld world;
  WriteOldLauncher(world);
  OfferOptions options;
  options.signature_file = "not a signature";
  world.Offer(kRelease, options);
  SelfUpdater updater(world.Environment());

  ASSERT_EQ(testing_support::CheckAndInstall(updater), UpdateState::Installed) << updater.CopyText();

  EXPECT_EQ(testing_support::ReadFile(world.exe() / "Orvane.exe"), "MZ new launcher");
  EXPECT_EQ(world.server().Requests(kSignaturePath), 0);
}

}  // namespace
}  // namespace launcher
