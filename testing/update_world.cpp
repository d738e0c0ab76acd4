/*
 * Plays the release server and the installed launcher for updater tests. Offering a release writes
 * or reuses a package, serves it with its optional signature, and publishes release JSON pointing
 * at both. Environment() directs an updater to that server and to the temporary folders, and the
 * functions at the end drive it and wait for its result. Snapshots turn a folder into a comparable
 * map, so a test can tell exactly what an install changed.
 */
#include "testing/update_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "launcher/platform/utf8.h"
#include "launcher/tools/sha256.h"
#include "launcher/tools/tool_table.h"
#include "launcher/update/release_api.h"
#include "launcher/update/release_signature.h"
#include "testing/release_json.h"
#include "testing/stored_zip_writer.h"
#include "testing/tool_archives.h"

namespace testing_support {
namespace {

#ifdef _WIN32
// Wine has no tar.exe, and a Linux bsdtar started from Wine is neither waited for nor heard.
std::filesystem::path PlatformTestTar() { return StandinProgram("tar.exe"); }
#else
std::filesystem::path PlatformTestTar() { return launcher::SystemTarPath(); }
#endif

// Gives the same key on both platforms: payload\marker.txt below the folder becomes
// "payload/marker.txt".
std::string Relative(const std::filesystem::path& path, const std::filesystem::path& folder) {
  std::string text = launcher::PathToUtf8(path.lexically_relative(folder));
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

}  // namespace

void WritePackage(const std::filesystem::path& file, const std::vector<PackageEntry>& entries) {
  StoredZipWriter zip(file);
  for (const PackageEntry& entry : entries) {
    // A trailing slash marks a folder, whose bytes and mode are ignored.
    if (!entry.name.empty() && entry.name.back() == '/') {
      zip.AddFolder(entry.name);
    } else {
      zip.AddFile(entry.name, entry.bytes, entry.mode);
    }
  }
  zip.Finish();
}

// Maps each entry's relative path to its content: "-> target" for a link, an empty text for a
// folder, whose key ends in "/", and the SHA-256 for other entries.
FolderSnapshot SnapshotOf(const std::filesystem::path& folder) {
  FolderSnapshot snapshot;
  std::error_code error;
  // An error ends the walk without throwing, so a missing folder yields an empty snapshot.
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const std::filesystem::path path = it->path();
    // Links are tested first because is_directory follows them and would record a link to a folder
    // as a folder.
    if (it->is_symlink(error)) {
      snapshot[Relative(path, folder)] = "-> " + launcher::PathToUtf8(std::filesystem::read_symlink(path, error));
    } else if (it->is_directory(error)) {
      snapshot[Relative(path, folder) + "/"] = "";
    } else {
      snapshot[Relative(path, folder)] = launcher::Sha256File(path, {});
    }
  }
  return snapshot;
}

std::filesystem::path TestTar() { return PlatformTestTar(); }

UpdateWorld::UpdateWorld() {
  std::filesystem::create_directories(exe());
  std::filesystem::create_directories(data());
}

std::filesystem::path UpdateWorld::DownloadedPackage(const std::string& version) const {
  return data() / "updates" / ("Orvane-" + version + ".zip");
}

// Leaves out the staging folder and all below it. The folder's own key, ".Orvane-update/", matches
// the prefix too, while a sibling such as ".Orvane-updates/" stays.
FolderSnapshot UpdateWorld::LauncherFolder() const {
  FolderSnapshot snapshot = SnapshotOf(exe());
  for (auto entry = snapshot.begin(); entry != snapshot.end();) {
    // erase returns the following entry, so the loop must not advance again after it.
    entry = entry->first.rfind(".Orvane-update/", 0) == 0 ? snapshot.erase(entry) : std::next(entry);
  }
  return snapshot;
}

launcher::UpdateEnvironment UpdateWorld::Environment(const std::optional<launcher::P256PublicKey>& release_key) const {
  launcher::UpdateEnvironment environment;
  environment.release_key = release_key ? launcher::ReleaseKeyText(*release_key) : std::string();
  // An address that does not parse gives a default ReleaseApi instead of an exception.
  environment.api = launcher::ParseReleaseApi(server_.Url("")).value_or(launcher::ReleaseApi{});
  environment.exe_folder = exe();
  environment.data_folder = data();
  environment.tar = TestTar();
  return environment;
}

std::string UpdateWorld::PackagePath(const std::string& version) { return "/download/Orvane-" + version + ".zip"; }

std::filesystem::path UpdateWorld::ServedPackage(const std::string& version) const {
  return temp_ / "served" / ("Orvane-" + version + ".zip");
}

std::string UpdateWorld::Offer(const std::vector<PackageEntry>& entries, const OfferOptions& options) {
  std::filesystem::create_directories(ServedPackage(options.version).parent_path());
  WritePackage(ServedPackage(options.version), entries);
  return OfferServedPackage(options);
}

// Needs the package file to be in place already, which lets a test offer bytes that WritePackage
// would not produce. Returns the file's real digest even when the release lists another.
std::string UpdateWorld::OfferServedPackage(const OfferOptions& options) {
  const std::filesystem::path package = ServedPackage(options.version);
  server_.Serve(PackagePath(options.version), ServedFile(package));
  const std::string sha256 = launcher::Sha256File(package, {});
  FakeRelease release;
  release.tag = "v" + options.version;
  // An asset of another name comes first, with the package's digest but a path this function does
  // not serve, so an updater taking the first zip would miss the package.
  release.assets.push_back({"Source.zip", server_.Url("/download/source.zip"), 10, ListedDigest(sha256)});
  if (options.attach_package) {
    FakeAsset asset{"Orvane-" + options.version + ".zip",
                    options.asset_url.value_or(server_.Url(PackagePath(options.version))),
                    std::filesystem::file_size(package), std::nullopt};
    // Without list_digest the asset has no digest, even if listed_sha256 is set; with it,
    // listed_sha256 replaces the real one.
    if (options.list_digest) asset.digest = ListedDigest(options.listed_sha256.value_or(sha256));
    release.assets.push_back(asset);
  }
  // A signing key wins over a ready-made signature text; with neither, no signature is served or
  // listed.
  const std::optional<std::string> signature =
      options.signing_key ? SignatureFileFor(package, *options.signing_key) : options.signature_file;
  if (signature) {
    std::filesystem::path file = package;
    // Appends to the file name instead of adding a path component: Orvane-1.2.0.zip becomes
    // Orvane-1.2.0.zip.sig.
    file += ".sig";
    WriteFile(file, *signature);
    server_.Serve(PackagePath(options.version) + ".sig", ServedFile(file));
    release.assets.push_back({file.filename().string(), server_.Url(PackagePath(options.version) + ".sig"),
                              signature->size(), ListedDigest(launcher::Sha256File(file, {}))});
  }
  ServeRelease(server_, temp_ / "served", ReleaseJson(release));
  return sha256;
}

// Polls until the updater is neither checking nor installing. After a minute it records a test
// failure and returns the busy state, so the caller goes on.
launcher::UpdateState WaitWhileBusy(const launcher::SelfUpdater& updater) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  for (;;) {
    const launcher::UpdateState state = updater.State();
    if (state != launcher::UpdateState::Checking && state != launcher::UpdateState::Installing) return state;
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the updater is still busy after a minute";
      return state;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// A failed digest or signature is recorded as a test failure and gives an empty text, not an
// exception.
std::string SignatureFileFor(const std::filesystem::path& file, const launcher::P256KeyPair& key) {
  const std::optional<launcher::Sha256Digest> digest = launcher::Sha256FileDigest(file, {});
  const std::optional<launcher::P256Signature> signature = digest ? launcher::P256Sign(key, *digest) : std::nullopt;
  EXPECT_TRUE(signature.has_value()) << file;
  return signature ? launcher::SignatureFileText(*signature) : std::string();
}

launcher::UpdateState CheckAndInstall(launcher::SelfUpdater& updater) {
  updater.StartCheck();
  // The state is read at once, so StartCheck must already have made it busy when it returns;
  // otherwise this wait would end on the old state. The same holds for StartInstall below.
  const launcher::UpdateState checked = WaitWhileBusy(updater);
  // Without an available update nothing is installed, and the caller gets the state the check
  // ended in.
  if (checked != launcher::UpdateState::UpdateAvailable) {
    ADD_FAILURE() << "the check ended in state " << static_cast<int>(checked) << ": " << updater.CopyText();
    return checked;
  }
  updater.StartInstall();
  return WaitWhileBusy(updater);
}

}  // namespace testing_support
