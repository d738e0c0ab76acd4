// A launcher's world for the self-update tests: a launcher folder ("exe") and a data folder
// ("data") in a temporary directory, a loopback server that offers a release, and the package of
// that release written at test time as a stored zip, which both the system's bsdtar (POSIX) and
// the stand-in tar.exe (Windows) unpack.
#ifndef ORVANE_TESTING_UPDATE_WORLD_H
#define ORVANE_TESTING_UPDATE_WORLD_H

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "launcher/tools/ecdsa_p256_signer.h"
#include "launcher/update/self_updater.h"
#include "launcher/update/update_environment.h"
#include "testing/http_server.h"
#include "testing/temp_dir.h"

namespace testing_support {

// One entry of a package: a name ending in "/" is a folder, anything else a file with these bytes.
struct PackageEntry {
  std::string name;
  std::string bytes;
  unsigned mode = 0644;  // a symbolic link is 0120777 with its target as the bytes
};

// Writes a zip package with these entries, in this order.
void WritePackage(const std::filesystem::path& file, const std::vector<PackageEntry>& entries);

// Every entry below a folder by its relative path ('/' between components, a folder with a
// trailing "/"), each file with the SHA-256 of its bytes: what "exactly as before" compares.
using FolderSnapshot = std::map<std::string, std::string>;
FolderSnapshot SnapshotOf(const std::filesystem::path& folder);

// The tar the self-install tests unpack with.
std::filesystem::path TestTar();

// How a release is offered.
struct OfferOptions {
  std::string version = "1.2.0";  // the tag is "v" and this
  bool list_digest = true;
  std::optional<std::string> listed_sha256;  // instead of the package's own
  std::optional<std::string> asset_url;      // instead of the served package's
  bool attach_package = true;                // false: the release has only a source archive
  // The package's signature, served beside it and listed as the asset named as the package and
  // ".sig": made with `signing_key` when that is set, else these bytes when they are; none when
  // neither is.
  std::optional<launcher::P256KeyPair> signing_key;
  std::optional<std::string> signature_file;
};

class UpdateWorld {
 public:
  UpdateWorld();

  const std::filesystem::path& root() const { return temp_.path(); }
  std::filesystem::path exe() const { return temp_ / "exe"; }
  std::filesystem::path data() const { return temp_ / "data"; }
  std::filesystem::path staging() const { return exe() / ".Orvane-update"; }
  // Where the updater keeps the package of `version`.
  std::filesystem::path DownloadedPackage(const std::string& version = "1.2.0") const;
  HttpServer& server() { return server_; }

  // The launcher's folder as the player sees it: everything in "exe" but the staging folder, which a
  // failed install leaves for the next launch to remove.
  FolderSnapshot LauncherFolder() const;

  // The updater's world pointed at these folders, this server and the test tar, as a development
  // build (no release key) unless a key is given.
  launcher::UpdateEnvironment Environment(const std::optional<launcher::P256PublicKey>& release_key = {}) const;

  // Writes a package with these entries (served at PackagePath) and serves a release that lists it.
  // Returns the package's SHA-256.
  std::string Offer(const std::vector<PackageEntry>& entries, const OfferOptions& options = OfferOptions());
  // The same for whatever file the test put at ServedPackage.
  std::string OfferServedPackage(const OfferOptions& options = OfferOptions());
  // The server path the package of `version` is served at (its signature: the same and ".sig"),
  // and the file served there.
  static std::string PackagePath(const std::string& version = "1.2.0");
  std::filesystem::path ServedPackage(const std::string& version = "1.2.0") const;

 private:
  TempDir temp_;
  HttpServer server_;
};

// Waits while the updater checks or installs and returns the state it settled in (the test fails
// when that takes over a minute).
launcher::UpdateState WaitWhileBusy(const launcher::SelfUpdater& updater);

// The contents of the signature file that signs `file` with `key`.
std::string SignatureFileFor(const std::filesystem::path& file, const launcher::P256KeyPair& key);

// A check, then the install of what it found; the state the install settled in.
launcher::UpdateState CheckAndInstall(launcher::SelfUpdater& updater);

}  // namespace testing_support

#endif
