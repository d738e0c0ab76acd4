#include "launcher/steps/game_folder_copy.h"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "launcher/content/game_folder.h"
#include "launcher/platform/destination_writer.h"
#include "launcher/platform/utf8.h"
#include "launcher/steps/copy_failure_text.h"

namespace launcher {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Whether a place below the folder stays out of the game folder. A folder left out takes all below
// it along, since every path below it begins with the same text.
bool LeftOut(const std::filesystem::path& relative) {
  const std::string text = PathToUtf8(relative);
  return StartsWith(text, "dlc") || StartsWith(text, "update") || IsMarkerName(PathToUtf8(*relative.begin()));
}

// Why an entry the folder lists has no status: the system's reason, or that it went away while the
// walk looked.
std::error_code WhyUnreadable(const std::filesystem::path& entry) {
  std::error_code error;
  (void)std::filesystem::symlink_status(entry, error);
  return error ? error : std::make_error_code(std::errc::no_such_file_or_directory);
}

class FolderWalk {
 public:
  FolderWalk(const std::filesystem::path& root, const ListFolderFn& list, FolderWalkError& error)
      : root_(root), list_(list), error_(error) {}

  std::vector<FolderFile> Run() {
    error_ = {};
    Walk({});
    return std::move(files_);
  }

 private:
  // False once the walk has to end; error_ then says where and why.
  bool Walk(const std::filesystem::path& relative) {
    const std::filesystem::path folder = relative.empty() ? root_ : root_ / relative;
    std::vector<FolderEntry> entries;
    std::error_code error;
    if (!list_(folder, entries, error)) return Stop(folder, error);
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    for (const FolderEntry& entry : entries) {
      const std::filesystem::path child = relative / entry.name;
      if (LeftOut(child)) continue;
      if (entry.error) return Stop(folder / entry.name, entry.error);
      if (entry.kind == FileKind::RealFolder && !Walk(child)) return false;
      if (entry.kind == FileKind::RegularFile) files_.push_back({child, entry.size});
      // Links, devices and the like are no files of the disc.
    }
    return true;
  }

  bool Stop(const std::filesystem::path& where, const std::error_code& error) {
    error_ = {where, error.message()};
    return false;
  }

  const std::filesystem::path& root_;
  const ListFolderFn& list_;
  FolderWalkError& error_;
  std::vector<FolderFile> files_;
};

}  // namespace

bool ListFolderOnDisk(const std::filesystem::path& folder, std::vector<FolderEntry>& entries, std::error_code& error) {
  entries.clear();
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    FolderEntry entry;
    entry.name = it->path().filename();
    entry.kind = KindOf(it->path());
    if (entry.kind == FileKind::Unreadable) entry.error = WhyUnreadable(it->path());
    if (entry.kind == FileKind::RegularFile) entry.size = std::filesystem::file_size(it->path(), entry.error);
    entries.push_back(std::move(entry));
  }
  return !error;
}

std::vector<FolderFile> GameFilesIn(const std::filesystem::path& folder, FolderWalkError& error,
                                    const ListFolderFn& list) {
  return FolderWalk(folder, list, error).Run();
}

bool CopyGameFolder(const std::filesystem::path& source, const std::filesystem::path& game_dir,
                    const ProgressFn& progress, const CancelFn& cancel, std::string& error, const ListFolderFn& list) {
  FolderWalkError walk_error;
  const std::vector<FolderFile> files = GameFilesIn(source, walk_error, list);
  if (!walk_error.where.empty()) {
    error = "Copying " + PathToUtf8(walk_error.where) + " failed: " + walk_error.system_text;
    return false;
  }
  std::uint64_t total = 0;
  for (const FolderFile& file : files) total += file.size;
  const auto report = [&progress, total](std::uint64_t done) {
    if (progress) progress(done, total);
  };

  DestinationWriter writer(game_dir);
  std::uint64_t done = 0;
  for (const FolderFile& file : files) {
    if (Cancelled(cancel)) {
      error = "Cancelled.";
      return false;
    }
    if (!writer.HasFile(file.relative, file.size)) {
      const std::filesystem::path from = source / file.relative;
      // A large file shows its progress as it goes, as an extraction's pieces do.
      const ProgressFn piece = [&](std::uint64_t file_done, std::uint64_t) {
        if (file_done < file.size) report(done + file_done);
      };
      const WriteStatus status = writer.CopyFileLater(from, file.relative, piece, cancel);
      if (!status.ok()) {
        error = status.failure == WriteFailure::Cancelled ? "Cancelled." : CopyFailureText(status);
        return false;
      }
    }
    done += file.size;
    report(done);
  }
  // The copies are flushed and renamed while the next ones are written; done once all are in place.
  const WriteStatus committed = writer.WaitForCommits();
  if (!committed.ok()) error = CopyFailureText(committed);
  return committed.ok();
}

}  // namespace launcher
