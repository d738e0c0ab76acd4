// ImageSource::ExtractAll: every listed item written below the destination through one
// DestinationWriter. A file's bytes are copied by the system from the image's own files where it
// can (ImageSource::FileRanges, DestinationFile::CopyFrom), else streamed through one page-aligned
// 8 MiB buffer, from wherever the system's copy stopped.
//
// Each file is flushed to the disk before it goes into place, and that flush waits for the disk.
// So finished files are handed to the writer's committer, which flushes and renames them while
// the next ones are written; the extraction ends once all of them are in place.
#include <algorithm>
#include <memory>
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
  Extraction(ImageSource& image, DestinationWriter& writer, const ProgressFn& progress, const CancelFn& cancel,
             std::string& error)
      : image_(image), writer_(writer), progress_(progress), cancel_(cancel), error_(error) {}

  bool Run(const std::vector<ImageEntry>& entries) {
    for (const ImageEntry& entry : entries) {
      if (!entry.is_directory) total_ += entry.size;
    }
    // Only a link in the way matters here; any other failure shows at the first file.
    if (const WriteStatus root = writer_.CreateFolders({}); root.failure == WriteFailure::LinkInTheWay) {
      return Fail(LinkInTheWayText(root.path));
    }
    const bool written = WriteAll(entries);
    // Also after a failure or a cancel: what was handed over is whole and goes into place.
    const WriteStatus committed = writer_.WaitForCommits();
    // An earlier failure keeps its text: it is what stopped the work.
    if (!committed.ok() && !failed_) return Fail(WriteError(committed));
    return written && committed.ok();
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
    std::uint64_t position = 0;
    if (!CopyInKernel(entry, out, position) || !CopyBuffered(entry, out, position)) return false;
    const WriteStatus handed = writer_.CommitLater(out);
    return handed.ok() || Fail(WriteError(handed));
  }

  // As far as the system copies; `position` ends where the buffered copy takes over.
  bool CopyInKernel(const ImageEntry& entry, DestinationFile& out, std::uint64_t& position) {
    if (!image_.FileRanges(entry.offset, entry.size, ranges_)) return true;
    for (const ImageRange& range : ranges_) {
      for (std::uint64_t done = 0; done < range.length;) {
        if (Cancelled(cancel_)) return Fail("Cancelled.");
        const std::uint64_t piece = std::min<std::uint64_t>(kTransferBufferSize, range.length - done);
        std::uint64_t copied = 0;
        const WriteStatus status = out.CopyFrom(*range.file, range.position + done, piece, copied);
        if (!status.ok()) return Fail(WriteError(entry));
        if (copied == 0) return true;  // progress counts what was written
        done += copied;
        position += copied;
        Advance(copied);
        if (copied < piece) return true;
      }
    }
    return true;
  }

  bool CopyBuffered(const ImageEntry& entry, DestinationFile& out, std::uint64_t position) {
    while (position < entry.size) {
      if (Cancelled(cancel_)) return Fail("Cancelled.");
      if (!buffer_) buffer_ = std::make_unique<AlignedBuffer>(kTransferBufferSize);
      const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(buffer_->size(), entry.size - position));
      if (!image_.ReadAt(entry.offset + position, buffer_->data(), chunk)) {
        return Fail("Read error in " + DisplayUtf8(entry.path) + " (damaged or incomplete game files).");
      }
      if (!out.Write(buffer_->data(), chunk).ok()) return Fail(WriteError(entry));
      position += chunk;
      Advance(chunk);
    }
    return true;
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
  // A commit that failed names its own file.
  static std::string WriteError(const WriteStatus& status) {
    return "Write error (disk full?) at " + PathToUtf8(status.path);
  }

  bool Fail(std::string text) {
    error_ = std::move(text);
    failed_ = true;
    return false;
  }

  ImageSource& image_;
  DestinationWriter& writer_;
  const ProgressFn& progress_;
  const CancelFn& cancel_;
  std::string& error_;
  std::vector<ImageRange> ranges_;
  std::unique_ptr<AlignedBuffer> buffer_;  // made when the system cannot copy a file
  bool failed_ = false;
  std::uint64_t total_ = 0;
  std::uint64_t done_ = 0;
};

}  // namespace

bool ImageSource::ExtractAll(const std::filesystem::path& dest, const ProgressFn& progress, const CancelFn& cancel,
                             std::string& error) {
  DestinationWriter writer(dest);
  return ExtractAll(writer, progress, cancel, error);
}

bool ImageSource::ExtractAll(DestinationWriter& writer, const ProgressFn& progress, const CancelFn& cancel,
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
  return Extraction(*this, writer, progress, cancel, error).Run(entries);
}

}  // namespace launcher
