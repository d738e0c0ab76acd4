// SelfUpdater::DoInstall: the checked release's package is downloaded (or reused), verified
// against the SHA-256 the release lists, unpacked beside the launcher and moved into place entry by
// entry, each replaced entry kept under a ".old" name; the first failure puts every entry back, and
// the staging folder goes whether the install succeeded or not.
#include <cstdio>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "launcher/platform/destination_writer.h"
#include "launcher/platform/remove_path.h"
#include "launcher/platform/utf8.h"
#include "launcher/platform/wide_path.h"
#include "launcher/tools/archive_unpack.h"
#include "launcher/tools/download.h"
#include "launcher/tools/process.h"
#include "launcher/tools/sha256.h"
#include "launcher/tools/tool_table.h"
#include "launcher/update/package_containment.h"
#include "launcher/update/package_signature.h"
#include "launcher/update/self_updater.h"

namespace launcher {
namespace {

constexpr std::size_t kStatusBytes = 160;

std::string NoDownloadMessage(const std::string& version) {
  return "Release " + version +
         " has no Orvane download attached yet. Try again later, or get it from the release page.";
}

// The release service lists a SHA-256 for every uploaded file, so this refuses no real release;
// without it nobody would have verified the program that replaces the launcher.
std::string NoDigestMessage(const std::string& version) {
  return "Release " + version +
         " lists no SHA-256 for its download, so Orvane will not install it. Get it from "
         "the release page.";
}

std::string FolderNotWritableMessage(const std::filesystem::path& exe_folder) {
  return "The launcher's folder (" + PathToUtf8(exe_folder) +
         ") cannot be written to, so it cannot update itself. Download the new version from the release page and "
         "unpack it over this one (or move Orvane to a folder you own).";
}

constexpr char kDamagedMessage[] = "The download is damaged (SHA-256 does not match GitHub's). Try again.";
constexpr char kNotAReleaseMessage[] =
    "The downloaded release does not look like an Orvane release (no Orvane.exe / payload).";
constexpr char kNotAZipMessage[] =
    "The downloaded release is not a zip archive Orvane can read, so Orvane will not install it. Get it from the "
    "release page.";
constexpr char kLeadsOutsideMessage[] =
    "The downloaded release has entries that lead outside its own folder, so Orvane will not install it. Get it "
    "from the release page.";

// The version as a part of a file name: a tag may hold characters that no file name can (git
// allows "/" in tags), and the package must land in "updates" whatever the tag says.
std::string FileNamePart(const std::string& version) {
  std::string part = version;
  for (char& c : part) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
                       c == '-' || c == '_' || c == '+';
    if (!plain) c = '_';
  }
  return part;
}

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

void RemoveQuietly(const std::filesystem::path& path) {
  std::error_code ignored;
  RemoveTree(path, ignored);
}

// Removes the staging folder when the install ends, however it ends: a failed attempt leaves
// nothing of its own beside the launcher (the next one unpacks afresh), only the package, which
// the next attempt may reuse.
class StagingRemover {
 public:
  explicit StagingRemover(std::filesystem::path staging) : staging_(std::move(staging)) {}
  ~StagingRemover() { RemoveQuietly(staging_); }
  StagingRemover(const StagingRemover&) = delete;
  StagingRemover& operator=(const StagingRemover&) = delete;

 private:
  std::filesystem::path staging_;
};

bool MakeStaging(const std::filesystem::path& staging) {
  RemoveQuietly(staging);
  std::error_code error;
  std::filesystem::create_directory(staging, error);
  return !error && std::filesystem::is_directory(staging, error);
}

std::string DownloadText(const std::string& version, std::uint64_t received, std::uint64_t total) {
  char text[kStatusBytes];
  if (total == 0) {
    std::snprintf(text, sizeof(text), "Downloading Orvane %s: %.0f MB", version.c_str(),
                  static_cast<double>(received) / 1e6);
  } else {
    std::snprintf(text, sizeof(text), "Downloading Orvane %s: %.0f / %.0f MB", version.c_str(),
                  static_cast<double>(received) / 1e6, static_cast<double>(total) / 1e6);
  }
  return text;
}

// The release's entries are in a top folder "Orvane" or directly in the staging folder.
std::filesystem::path ReleaseRoot(const std::filesystem::path& staging) {
  std::error_code error;
  const std::filesystem::path top = staging / "Orvane";
  return std::filesystem::is_directory(top, error) ? top : staging;
}

bool LooksLikeRelease(const std::filesystem::path& root) {
  std::error_code error;
  return Exists(root / "Orvane.exe") && std::filesystem::is_directory(root / "payload", error);
}

struct MovedEntry {
  std::filesystem::path target;
  std::filesystem::path old;
  bool moved;  // the previous entry at target is now at old
};

void RollBack(const std::vector<MovedEntry>& done, const RenameEntryFn& rename) {
  std::string ignored;
  for (auto entry = done.rbegin(); entry != done.rend(); ++entry) {
    RemoveQuietly(entry->target);
    if (entry->moved) rename(entry->old, entry->target, ignored);
  }
}

// Every entry of the release root into the launcher's folder; on the first failure everything
// moved so far is put back and the error says which path could not be replaced or installed.
bool MoveEntries(const std::filesystem::path& root, const UpdateEnvironment& environment, std::string& error) {
  std::vector<std::filesystem::path> entries;  // listed first: the loop empties the folder
  std::error_code list_error;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(root, list_error)) {
    entries.push_back(entry.path());
  }
  std::vector<MovedEntry> done;
  for (const std::filesystem::path& entry : entries) {
    MovedEntry step{environment.exe_folder / entry.filename(), {}, false};
    step.old = step.target;
    step.old += ".old";
    std::string message;
    if (Exists(step.target)) {
      RemoveQuietly(step.old);
      if (!environment.rename(step.target, step.old, message)) {
        RollBack(done, environment.rename);
        error = "Could not replace " + PathToUtf8(step.target) + ": " + message;
        return false;
      }
      step.moved = true;
    }
    if (!environment.rename(entry, step.target, message)) {
      std::string ignored;
      if (step.moved) environment.rename(step.old, step.target, ignored);
      RollBack(done, environment.rename);
      error = "Could not install " + PathToUtf8(step.target) + ": " + message;
      return false;
    }
    done.push_back(step);
  }
  return true;
}

}  // namespace

bool SelfUpdater::DoInstall(std::string& error) {
  const ReleaseInfo release = CopyRelease();
  if (release.asset_url.empty()) {
    error = NoDownloadMessage(release.version);
    return false;
  }
  if (release.asset_sha256.empty()) {
    error = NoDigestMessage(release.version);
    return false;
  }
  if (!ReleaseIsSigned(environment_, release, error)) return false;
  const std::filesystem::path staging = StagingFolder(environment_);
  if (!MakeStaging(staging)) {
    error = FolderNotWritableMessage(environment_.exe_folder);
    return false;
  }
  const StagingRemover remove_staging(staging);
  const std::filesystem::path package =
      environment_.data_folder / "updates" / ("Orvane-" + FileNamePart(release.version) + ".zip");
  if (!PackageReady(package, release, error)) return false;
  if (!PackageSigned(environment_, release, package, error)) return false;
  SetStatus("Unpacking...", -1.0f);
  if (!Unpack(package, staging, error)) return false;
  const std::filesystem::path root = ReleaseRoot(staging);
  if (!UnpackedStaysInside(root)) {
    error = kLeadsOutsideMessage;
    return false;
  }
  if (!LooksLikeRelease(root)) {
    error = kNotAReleaseMessage;
    return false;
  }
  SetStatus("Installing...", -1.0f);
  if (!MoveEntries(root, environment_, error)) return false;
  RemoveQuietly(package);
  return true;
}

bool SelfUpdater::PackageReady(const std::filesystem::path& package, const ReleaseInfo& release, std::string& error) {
  std::error_code size_error;
  const std::uint64_t size = std::filesystem::file_size(package, size_error);
  const bool size_matches = !size_error && (release.asset_size == 0 || size == release.asset_size);
  if (size_matches && Sha256File(package, {}) == release.asset_sha256) return true;
  RemoveQuietly(package);
  SetStatus("Downloading Orvane " + release.version + "...", -1.0f);
  const ProgressFn progress = [&](std::uint64_t received, std::uint64_t total) {
    SetStatus(DownloadText(release.version, received, total),
              total == 0 ? -1.0f : static_cast<float>(static_cast<double>(received) / static_cast<double>(total)));
  };
  // The release's digest checks the whole package, so a download that broke off may go on.
  if (!DownloadFileResuming(release.asset_url, package, progress, {}, {}, error)) return false;
  SetStatus("Checking the download...", -1.0f);
  if (Sha256File(package, {}) != release.asset_sha256) {
    RemoveQuietly(package);
    error = kDamagedMessage;
    return false;
  }
  return true;
}

// Refused before tar runs when a name would climb out, so nothing of such a package is written.
bool SelfUpdater::Unpack(const std::filesystem::path& package, const std::filesystem::path& staging,
                         std::string& error) {
  switch (CheckPackageNames(package)) {
    case PackageNames::Inside:
      break;
    case PackageNames::Outside:
      error = kLeadsOutsideMessage;
      return false;
    case PackageNames::Unreadable:
      error = kNotAZipMessage;
      return false;
  }
  if (!SystemTarExists(environment_.tar)) {  // Wine and Proton have no tar.exe: unpacked here instead
    DestinationWriter writer(staging);
    const UnpackResult unpacked = UnpackArchive(package, writer, {});
    if (!unpacked.ok()) error = "Unpacking the update failed: " + unpacked.reason;
    return unpacked.ok();
  }
  std::mutex lock;  // the lines arrive on the runner's reader thread
  std::string output;
  const int result =
      RunProcess(Quoted(environment_.tar) + L" -xf " + Quoted(package) + L" -C " + Quoted(staging), staging, {},
                 [&](const std::string& line) {
                   std::lock_guard<std::mutex> guard(lock);
                   output += line + "\n";
                 },
                 {});
  if (result == 0) return true;
  std::lock_guard<std::mutex> guard(lock);
  error = "Unpacking the update failed: " + output;
  return false;
}

}  // namespace launcher
