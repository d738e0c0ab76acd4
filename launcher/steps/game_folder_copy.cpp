#include "launcher/steps/game_folder_copy.h"

#include <string_view>
#include <system_error>

#include "launcher/content/game_folder.h"
#include "launcher/platform/destination_writer.h"
#include "launcher/platform/file_kind.h"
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

class FolderWalk {
 public:
  explicit FolderWalk(const std::filesystem::path& root) : root_(root) {}

  std::vector<FolderFile> Run() {
    Walk({});
    return std::move(files_);
  }

 private:
  // False once the walk has to end.
  bool Walk(const std::filesystem::path& relative) {
    std::error_code error;
    std::filesystem::directory_iterator it(root_ / relative, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
      const std::filesystem::path child = relative / it->path().filename();
      if (LeftOut(child)) continue;
      const FileKind kind = KindOf(it->path());
      if (kind == FileKind::RealFolder && !Walk(child)) return false;
      if (kind == FileKind::RegularFile) {
        const std::uint64_t size = std::filesystem::file_size(it->path(), error);
        if (error) return false;
        files_.push_back({child, size});
      }
      // Links, devices and entries whose status cannot be read are no files of the disc.
    }
    return !error;
  }

  const std::filesystem::path& root_;
  std::vector<FolderFile> files_;
};

}  // namespace

std::vector<FolderFile> GameFilesIn(const std::filesystem::path& folder) { return FolderWalk(folder).Run(); }

bool CopyGameFolder(const std::filesystem::path& source, const std::filesystem::path& game_dir,
                    const ProgressFn& progress, const CancelFn& cancel, std::string& error) {
  const std::vector<FolderFile> files = GameFilesIn(source);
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
        error = status.failure == WriteFailure::Cancelled ? "Cancelled." : CopyFailureText(status.source, status);
        return false;
      }
    }
    done += file.size;
    report(done);
  }
  // The copies are flushed and renamed while the next ones are written; done once all are in place.
  const WriteStatus committed = writer.WaitForCommits();
  if (!committed.ok()) error = CopyFailureText(committed.source, committed);
  return committed.ok();
}

}  // namespace launcher
