/*
 * Puts files below one root folder so that a target name appears only after its bytes are flushed.
 * A relative path is split and checked by Components, then the platform opens the root and enters
 * the parent folder, and a temporary file is made there and later renamed. The holder commits a
 * finished file itself, or hands it to the committer, whose first failure then comes back from
 * later copies, hand-overs and waits. Folders that received files are noted on the way and flushed
 * by WaitForCommits, after the renames. In-place and append opens work on the target itself
 * instead.
 */
#include "launcher/platform/destination_writer.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "launcher/platform/aligned_buffer.h"
#include "launcher/platform/destination_committer.h"
#include "launcher/platform/destination_writer_platform.h"
#include "launcher/platform/process_id.h"
#include "launcher/platform/read_only_file.h"
#include "launcher/platform/utf8.h"

namespace launcher {
namespace {

// Both POSIX file systems and NTFS stop at 255 units (bytes or UTF-16 units) per name.
constexpr std::size_t kNameLimit = 255;
// 8 MiB: the largest buffer and also the largest piece asked of the system at once, so a big copy
// still reports progress and asks about cancelling between pieces.
constexpr std::size_t kCopyBufferSize = 0x800000;

const std::filesystem::path& TemporarySuffix() {
  static const std::filesystem::path suffix(".orvane-part");
  return suffix;
}

// Small files get a small buffer: a folder copy meets thousands of them.
std::size_t CopyBufferFor(std::uint64_t size) {
  // Rounds up to whole alignment units: one byte more than kAlignment takes two. Size 0 gives no
  // unit and is raised to one, because the read that finds the end of the file needs a buffer too.
  const std::uint64_t pages = (size + AlignedBuffer::kAlignment - 1) / AlignedBuffer::kAlignment;
  return static_cast<std::size_t>(
      std::clamp<std::uint64_t>(pages * AlignedBuffer::kAlignment, AlignedBuffer::kAlignment, kCopyBufferSize));
}

// A shared name is the same on each call for a target. Otherwise the process id and a counter
// common to all writers of the process keep names apart: for a.bin in process 12, the third such
// call gives a.bin.12-3.orvane-part.
std::filesystem::path TemporaryNameOf(const std::filesystem::path& name, TemporaryFile temporary) {
  if (temporary == TemporaryFile::Shared) return TemporaryNameFor(name);
  static std::atomic<unsigned long> count{0};
  const std::string owner = "." + std::to_string(CurrentProcessId()) + "-" + std::to_string(++count);
  return TemporaryNameFor(std::filesystem::path(name) += owner);
}

WriteStatus Failed(WriteFailure failure, const std::filesystem::path& path) {
  WriteStatus status;
  status.failure = failure;
  status.path = path;
  return status;
}

WriteStatus ReadFailure(const std::filesystem::path& source, std::string system_text) {
  WriteStatus status = Failed(WriteFailure::ReadFailed, source);
  status.system_text = std::move(system_text);
  return status;
}

// The key under which a place below the root is known while its file is handed over: folded to
// lower case (ASCII), since Windows takes names that differ only so for one.
std::string NameKey(const std::vector<std::filesystem::path>& parts) {
  // Each part is closed by a slash, so the parts ab, c and a, bc give different keys. Where the
  // file system does tell case apart, two names sharing a key cost only a needless wait.
  std::string key;
  for (const std::filesystem::path& part : parts) {
    key += PathToUtf8(part);
    key += '/';
  }
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

}  // namespace

std::string LinkInTheWayText(const std::filesystem::path& link) {
  return "Cannot write " + PathToUtf8(link) + ": a link is in the way. Remove it and try again.";
}

// A link in the way always gets its own sentence, even when the system also supplied a text. The
// general wordings serve only when there is no system text.
std::string FailureReason(const WriteStatus& status) {
  if (status.failure == WriteFailure::LinkInTheWay) return LinkInTheWayText(status.path);
  if (!status.system_text.empty()) return status.system_text;
  switch (status.failure) {
    case WriteFailure::CannotCreate:
      return "the file could not be created";
    case WriteFailure::WriteFailed:
      return "the file could not be written";
    case WriteFailure::ReadFailed:
      return "the file could not be read";
    case WriteFailure::Cancelled:
      return "cancelled";
    case WriteFailure::None:
    case WriteFailure::LinkInTheWay:
      break;
  }
  return {};
}

std::filesystem::path TemporaryNameFor(const std::filesystem::path& name) {
  const auto& suffix = TemporarySuffix().native();
  auto base = name.native();
  if (base.size() + suffix.size() <= kNameLimit) return std::filesystem::path(base + suffix);
  // Cut short, with a hash of the whole name so that two long names sharing their beginning
  // (whose files may be open at once) do not share a temporary file.
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const auto unit : base) hash = (hash ^ static_cast<std::uint32_t>(unit)) * 16777619u;
  char tag_text[16];
  std::snprintf(tag_text, sizeof tag_text, "~%08x", static_cast<unsigned>(hash));
  const std::filesystem::path tag(tag_text);
  // The suffix takes 12 units and the tag 9, so 234 units of the name remain and the result is
  // exactly 255. Names of up to 243 units never get here, so this always shortens. An owner part
  // added by TemporaryNameOf may be cut off, but it still counts in the hash.
  base.resize(kNameLimit - suffix.size() - tag.native().size());
  return std::filesystem::path(base + tag.native() + suffix);
}

// Defaulted here and not in the header because destroying the owned State needs its full
// definition.
DestinationFile::DestinationFile() = default;
DestinationFile::~DestinationFile() = default;
DestinationFile::DestinationFile(DestinationFile&& other) noexcept = default;
DestinationFile& DestinationFile::operator=(DestinationFile&& other) noexcept = default;

// A file that was never created, or was moved from, has no state. The calls below then answer
// WriteFailed with an empty path.
bool DestinationFile::is_open() const { return state_ && state_->IsOpen(); }

WriteStatus DestinationFile::Write(const void* data, std::size_t length) {
  return state_ ? state_->Write(data, length) : Failed(WriteFailure::WriteFailed, {});
}

WriteStatus DestinationFile::CopyFrom(const ReadOnlyFile& source, std::uint64_t position, std::uint64_t length,
                                      std::uint64_t& copied) {
  copied = 0;
  return state_ ? state_->CopyFrom(source, position, length, copied) : Failed(WriteFailure::WriteFailed, {});
}

WriteStatus DestinationFile::MarkRunnable() {
  return state_ ? state_->MarkRunnable() : Failed(WriteFailure::WriteFailed, {});
}

// The flush must come first: renamed earlier, the target could survive a crash with its bytes
// missing. After a failed flush the old target stays as it was. The folder's own entry is flushed
// later, by the writer.
WriteStatus DestinationFile::Commit() {
  if (!state_) return Failed(WriteFailure::WriteFailed, {});
  const WriteStatus flushed = state_->Flush();
  return flushed.ok() ? state_->Rename() : flushed;
}

// Refuses whatever could lead out of the root: a drive, a leading slash, or a dot-dot part. A
// trailing slash yields an empty last part and is refused too. An empty path succeeds with no
// parts and means the root itself, so callers that need a file name also check for that.
bool DestinationWriter::Components(const std::filesystem::path& relative, std::vector<std::filesystem::path>& out) {
  out.clear();
  if (relative.has_root_name() || relative.has_root_directory()) return false;
  for (const std::filesystem::path& part : relative) {
    if (part.empty() || part == "." || part == "..") return false;
    out.push_back(part);
  }
  return true;
}

DestinationWriter::DestinationWriter(std::filesystem::path root)
    : DestinationWriter(std::move(root), Platform::Make()) {}

DestinationWriter::DestinationWriter(std::filesystem::path root, std::unique_ptr<Platform> platform,
                                     CommitLimits limits)
    : root_(std::move(root)), platform_(std::move(platform)), limits_(limits) {}

// A caller that stops early (a failure, a cancel) still has its handed files finished here.
DestinationWriter::~DestinationWriter() { WaitForCommits(); }

// Also used for paths that Components refused, so that the failure can name them.
std::filesystem::path DestinationWriter::Target(const std::filesystem::path& relative) const {
  std::filesystem::path target = root_;
  for (const std::filesystem::path& part : relative) target /= part;
  return target;
}

WriteStatus DestinationWriter::CreateFolders(const std::filesystem::path& relative) {
  std::vector<std::filesystem::path> parts;
  if (!Components(relative, parts)) return Failed(WriteFailure::CannotCreate, Target(relative));
  WriteStatus status = platform_->OpenRoot(root_, true);
  if (!status.ok()) return status;
  std::filesystem::path shown = root_;
  // Enters all the parts, while the calls for files stop one short and keep the last part as the
  // file's name.
  status = platform_->EnterFolder(parts, parts.size(), true, shown);
  if (status.ok()) NoteFoldersOf(parts);
  return status;
}

// Each obstacle, from a refused path to a folder that cannot be entered, counts as not having the
// file; the reason is not reported.
bool DestinationWriter::HasFile(const std::filesystem::path& relative, std::uint64_t size) {
  std::vector<std::filesystem::path> parts;
  if (!Components(relative, parts) || parts.empty() || !platform_->OpenRoot(root_, false).ok()) return false;
  std::filesystem::path shown = root_;
  return platform_->EnterFolder(parts, parts.size() - 1, false, shown).ok() &&
         platform_->HasFileOfSize(parts.back(), size);
}

WriteStatus DestinationWriter::Create(const std::filesystem::path& relative, DestinationFile& file,
                                      TemporaryFile temporary) {
  // Lets go of whatever the caller's object still held before a new temporary file is made, and
  // leaves it not open if a step below fails.
  file = DestinationFile();
  std::vector<std::filesystem::path> parts;
  if (!Components(relative, parts) || parts.empty()) return Failed(WriteFailure::CannotCreate, Target(relative));
  // A handed file of this name still needs its temporary file, which this one would take over.
  std::string key = NameKey(parts);
  // After A/One is handed over, creating a/one waits here, since both have the key a/one/. The
  // wait covers all handed files and empties the set.
  if (handed_names_.count(key) != 0) {
    const WriteStatus handed = WaitForCommits();
    if (!handed.ok()) return handed;
  }
  WriteStatus status = platform_->OpenRoot(root_, true);
  if (!status.ok()) return status;
  std::filesystem::path shown = root_;
  status = platform_->EnterFolder(parts, parts.size() - 1, true, shown);
  if (!status.ok()) return status;
  NoteFoldersOf(parts);
  status =
      platform_->CreateTemporary(parts.back(), TemporaryNameOf(parts.back(), temporary), Target(relative), file.state_);
  // The key travels with the file and joins the handed names only in Hand; a file its holder
  // commits directly never enters the set.
  if (status.ok()) file.name_key_ = std::move(key);
  return status;
}

WriteStatus DestinationWriter::OpenInPlace(const std::filesystem::path& relative, InPlaceOpen how, InPlaceFile& file) {
  file = InPlaceFile();
  std::vector<std::filesystem::path> parts;
  if (!Components(relative, parts) || parts.empty()) return Failed(WriteFailure::CannotCreate, Target(relative));
  WriteStatus status = platform_->OpenRoot(root_, true);
  if (!status.ok()) return status;
  std::filesystem::path shown = root_;
  status = platform_->EnterFolder(parts, parts.size() - 1, true, shown);
  if (!status.ok()) return status;
  return platform_->OpenInPlace(parts.back(), Target(relative), how == InPlaceOpen::Truncate, file);
}

WriteStatus DestinationWriter::OpenForAppend(const std::filesystem::path& relative, AppendingFile& file) {
  file = AppendingFile();
  std::vector<std::filesystem::path> parts;
  if (!Components(relative, parts) || parts.empty()) return Failed(WriteFailure::CannotCreate, Target(relative));
  WriteStatus status = platform_->OpenRoot(root_, false);
  if (!status.ok()) return status;
  std::filesystem::path shown = root_;
  status = platform_->EnterFolder(parts, parts.size() - 1, false, shown);
  if (!status.ok()) return status;
  return platform_->OpenExisting(parts.back(), Target(relative), file.state_);
}

// Waiting first makes the file usable as a marker: it appears only after the handed files are in
// place and their folders flushed, and not at all once one has failed. Its own folder is flushed
// by the next wait, or by the destructor.
WriteStatus DestinationWriter::WriteWholeFile(const std::filesystem::path& relative, std::string_view bytes) {
  WriteStatus status = WaitForCommits();
  if (!status.ok()) return status;
  DestinationFile file;
  status = Create(relative, file);
  if (status.ok()) status = file.Write(bytes.data(), bytes.size());
  return status.ok() ? file.Commit() : status;
}

WriteStatus DestinationWriter::CopyFileInto(const std::filesystem::path& source, const std::filesystem::path& relative,
                                            const ProgressFn& progress, const CancelFn& cancel) {
  WriteStatus status = CopyFileLater(source, relative, progress, cancel);
  if (status.ok()) status = WaitForCommits();
  // A folder flush that fails has no source of its own: it is this copy's name that may be lost.
  if (!status.ok() && status.source.empty()) status.source = source;
  return status;
}

// Success means the bytes are written and the file is queued, not that it is in place; a failed
// commit shows in a later call. When the copy itself fails, the local file goes out of scope
// uncommitted and its temporary file is removed.
WriteStatus DestinationWriter::CopyFileLater(const std::filesystem::path& source, const std::filesystem::path& relative,
                                             const ProgressFn& progress, const CancelFn& cancel) {
  DestinationFile out;
  WriteStatus status = Copy(source, relative, progress, cancel, out);
  if (status.ok()) status = Hand(out, source);
  if (!status.ok() && status.source.empty()) status.source = source;
  return status;
}

WriteStatus DestinationWriter::Copy(const std::filesystem::path& source, const std::filesystem::path& relative,
                                    const ProgressFn& progress, const CancelFn& cancel, DestinationFile& out) {
  if (committer_) {
    // After a failed commit nothing more is written.
    const WriteStatus earlier = committer_->Failure();
    if (!earlier.ok()) return earlier;
  }
  std::string why;
  const std::unique_ptr<ReadOnlyFile> in = OpenRegularFile(source, why);
  if (!in) return ReadFailure(source, why);
  WriteStatus status = Create(relative, out);
  if (!status.ok()) return status;
  const std::uint64_t size = in->Size();
  bool in_kernel = true;                  // until the system copies less than asked
  std::unique_ptr<AlignedBuffer> buffer;  // only once it does
  // A 20 MiB source goes as pieces of 8, 8 and 4 MiB; then nothing is left to ask of the system,
  // and a buffered read at the end returns 0 and stops the loop. That last read also picks up
  // bytes added to the source since its size was taken.
  for (std::uint64_t done = 0;;) {
    if (Cancelled(cancel)) return Failed(WriteFailure::Cancelled, Target(relative));
    std::uint64_t got = 0;
    if (in_kernel && done < size) {
      const std::uint64_t piece = std::min<std::uint64_t>(kCopyBufferSize, size - done);
      status = out.CopyFrom(*in, done, piece, got);
      if (!status.ok()) return status;
      // A short piece still counts and the next round reads through the buffer; a piece of 0 bytes
      // falls through to the buffer in this same round.
      in_kernel = got == piece;
    }
    if (got == 0) {
      // Made once, when done is still at most size, since system pieces stop there; the
      // subtraction cannot wrap.
      if (!buffer) buffer = std::make_unique<AlignedBuffer>(CopyBufferFor(size - done));
      const std::int64_t read = in->ReadSome(done, buffer->data(), buffer->size());
      if (read < 0) return ReadFailure(source, LastReadErrorText());
      if (read == 0) break;
      status = out.Write(buffer->data(), static_cast<std::size_t>(read));
      if (!status.ok()) return status;
      got = static_cast<std::uint64_t>(read);
    }
    done += got;
    if (progress) progress(done, size);
  }
  std::error_code unknown;
  const std::filesystem::perms source_perms = std::filesystem::status(source, unknown).permissions();
  // The error is checked first because permissions that could not be read come back with all bits
  // set. In that case the copy is simply left unmarked.
  if (!unknown && (source_perms & std::filesystem::perms::owner_exec) != std::filesystem::perms::none) {
    status = out.MarkRunnable();
    if (!status.ok()) return status;
  }
  return {};
}

WriteStatus DestinationWriter::CommitLater(DestinationFile& file) { return Hand(file, {}); }

WriteStatus DestinationWriter::Hand(DestinationFile& file, const std::filesystem::path& source) {
  if (!file.is_open()) return Failed(WriteFailure::WriteFailed, root_);
  if (!committer_) committer_ = std::make_unique<DestinationCommitter>(limits_);
  // The key is taken before the file is moved away. The local below leaves the caller's file not
  // open, whether or not Add accepts it.
  handed_names_.insert(std::move(file.name_key_));
  DestinationFile handed = std::move(file);
  return committer_->Add(std::move(handed.state_), source);
}

// Folders come after the commits because a rename changes the folder, and only a later flush
// covers it. After a failed commit they are not flushed, and the committer goes on returning that
// failure.
WriteStatus DestinationWriter::WaitForCommits() {
  if (committer_) {
    const WriteStatus committed = committer_->Wait();
    handed_names_.clear();
    if (!committed.ok()) return committed;
  }
  return FlushNotedFolders();
}

// For a/b/file this notes the root (as an empty path), a and a/b. The last part is left out: it is
// the entry, and its parent is what changed. The set keeps a folder shared by many files to one
// flush.
void DestinationWriter::NoteFoldersOf(const std::vector<std::filesystem::path>& parts) {
  std::filesystem::path folder;
  noted_folders_.insert(folder);
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) noted_folders_.insert(folder /= parts[i]);
}

WriteStatus DestinationWriter::FlushNotedFolders() {
  // A folder is erased only once flushed, so after a failure it stays noted and the next wait
  // tries it again.
  for (auto it = noted_folders_.begin(); it != noted_folders_.end(); it = noted_folders_.erase(it)) {
    std::vector<std::filesystem::path> parts;
    Components(*it, parts);
    std::filesystem::path shown = root_;
    WriteStatus status = platform_->OpenRoot(root_, false);
    if (status.ok()) status = platform_->EnterFolder(parts, parts.size(), false, shown);
    if (status.ok()) status = platform_->FlushFolder(shown);
    if (!status.ok()) return status;
  }
  return {};
}

}  // namespace launcher
