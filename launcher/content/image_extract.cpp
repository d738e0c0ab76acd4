// ImageSource::ExtractAll: every listed item written below the destination through one
// DestinationWriter, streaming each file through one page-aligned 8 MiB buffer.
//
// Each file is flushed to the disk before it goes into place, and that flush waits for the disk.
// So a finished file is committed only after the next one is written: its data reaches the disk
// meanwhile, and the wait shrinks. The one left pending at the end, or when a later file fails,
// is whole and is committed then.
#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "launcher/content/game_folder.h"
#include "launcher/content/image_names.h"
#include "launcher/content/image_source.h"
#include "launcher/platform/aligned_buffer.h"
#include "launcher/platform/destination_writer.h"
#include "launcher/platform/utf8.h"

namespace launcher {
namespace {

constexpr std::size_t kTransferBufferSize = 0x800000;

// One run of ExtractAll: where it writes, how far it got, and where its error text goes.
class Extraction {
 public:
  Extraction(ImageSource& image, const std::filesystem::path& dest, const ProgressFn& progress, const CancelFn& cancel,
             std::string& error)
      : image_(image), writer_(dest), progress_(progress), cancel_(cancel), error_(error) {}

  bool Run(const std::vector<ImageEntry>& entries) {
    for (const ImageEntry& entry : entries) {
      if (!entry.is_directory) total_ += entry.size;
    }
    // Only a link in the way matters here; any other failure shows at the first file.
    if (const WriteStatus root = writer_.CreateFolders({}); root.failure == WriteFailure::LinkInTheWay) {
      return Fail(LinkInTheWayText(root.path));
    }
    const bool written = WriteAll(entries);
    return CommitPending() && written;
  }

 private:
  bool WriteAll(const std::vector<ImageEntry>& entries) {
    for (const ImageEntry& entry : entries) {
      // A name that is no UTF-8 has no file name on Windows, and is refused alike elsewhere.
      const std::optional<std::filesystem::path> relative = PathFromUtf8(entry.path);
      if (!relative) return Fail(CannotWrite(entry));
      if (!(entry.is_directory ? Folder(*relative) : File(entry, *relative))) return false;
    }
    return true;
  }

  bool Folder(const std::filesystem::path& relative) {
    const WriteStatus status = writer_.CreateFolders(relative);
    // Other failures show when the first file inside is written.
    if (status.failure == WriteFailure::LinkInTheWay) return Fail(LinkInTheWayText(status.path));
    return true;
  }

  bool File(const ImageEntry& entry, const std::filesystem::path& relative) {
    if (writer_.HasFile(relative, entry.size)) {
      Advance(entry.size);
      return true;
    }
    DestinationFile out;
    const WriteStatus created = writer_.Create(relative, out);
    if (created.failure == WriteFailure::LinkInTheWay) return Fail(LinkInTheWayText(created.path));
    if (!created.ok()) return Fail(CannotWrite(entry));
    // Leaving early abandons `out`, which takes its temporary file with it.
    for (std::uint64_t position = 0; position < entry.size;) {
      if (Cancelled(cancel_)) return Fail("Cancelled.");
      const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size(), entry.size - position));
      if (!image_.ReadAt(entry.offset + position, buffer_.data(), chunk)) {
        return Fail("Read error in " + DisplayUtf8(entry.path) + " (damaged or incomplete game files).");
      }
      if (!out.Write(buffer_.data(), chunk).ok()) return Fail(WriteError(entry));
      position += chunk;
      Advance(chunk);
    }
    if (!CommitPending()) return false;
    pending_ = std::move(out);
    pending_entry_ = &entry;
    return true;
  }

  bool CommitPending() {
    if (!pending_.is_open()) return true;
    const bool committed = pending_.Commit().ok();
    pending_ = DestinationFile();
    if (committed) return true;
    // An earlier failure keeps its text: it is what stopped the work.
    return failed_ ? false : Fail(WriteError(*pending_entry_));
  }

  void Advance(std::uint64_t bytes) {
    done_ += bytes;
    if (progress_) progress_(done_, total_);
  }

  // The entry's place below the destination as the player reads it.
  std::string Shown(const ImageEntry& entry) const {
    const std::optional<std::filesystem::path> shown = PathFromUtf8(DisplayUtf8(entry.path));
    return PathToUtf8(writer_.Target(shown.value_or(std::filesystem::path())));
  }
  std::string CannotWrite(const ImageEntry& entry) const {
    return "Cannot write " + Shown(entry) + " (disk full or no permission?)";
  }
  std::string WriteError(const ImageEntry& entry) const { return "Write error (disk full?) at " + Shown(entry); }

  bool Fail(std::string text) {
    error_ = std::move(text);
    failed_ = true;
    return false;
  }

  ImageSource& image_;
  DestinationWriter writer_;
  const ProgressFn& progress_;
  const CancelFn& cancel_;
  std::string& error_;
  AlignedBuffer buffer_{kTransferBufferSize};
  DestinationFile pending_;
  const ImageEntry* pending_entry_ = nullptr;
  bool failed_ = false;
  std::uint64_t total_ = 0;
  std::uint64_t done_ = 0;
};

}  // namespace

bool ImageSource::ExtractAll(const std::filesystem::path& dest, const ProgressFn& progress, const CancelFn& cancel,
                             std::string& error) {
  std::vector<ImageEntry> entries;
  if (!ListFiles(entries, error)) return false;
  // The extraction marker is the game step's alone: an image's own (a file, or a folder with all
  // below it) is never written.
  std::erase_if(entries, [](const ImageEntry& entry) {
    return IsMarkerName(std::string_view(entry.path).substr(0, entry.path.find('/')));
  });
  // Before anything is written: a refused image leaves the destination as it was.
  if (const std::optional<std::string> refusal = UnwritableNameIn(entries)) {
    error = *refusal;
    return false;
  }
  return Extraction(*this, dest, progress, cancel, error).Run(entries);
}

}  // namespace launcher
