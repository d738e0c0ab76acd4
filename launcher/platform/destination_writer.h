// The one way files are written into a destination folder (the install folder's "game" and
// every later step that writes below the install folder): extraction, the game folder copy, the
// title update and DLC files, project preparation and install.
//
// Two rules make what is on disk trustworthy for the next run, which decides from the disk alone
// (a file of the right size counts as done):
// - Nothing is written through a link inside the destination. A folder below the root that is a
//   symbolic link or a junction stops the work (LinkInTheWay); a file whose place holds a link
//   replaces the link itself, never what it points to. The root itself may be a link: that is
//   where the player chose to put things.
// - A file appears under its name only when it is whole. Its bytes go to a temporary file beside
//   it, named TemporaryNameFor(name), which is flushed to the disk, closed and then renamed over
//   the target. A temporary file left by a killed run has that same name and is overwritten by
//   the next attempt; an abandoned DestinationFile removes its own.
//
// A flush waits for the disk, so finished files can be handed to the writer's committer
// (CommitLater, CopyFileLater): a few threads flush and rename them while the caller writes the
// next ones. At most kCommitQueueFiles files and kCommitQueueBytes bytes wait at a time; handing
// over more waits for room. WaitForCommits waits until every handed file is in place and the
// folders they went into are flushed (once each), so that the names stay after a power loss
// too; it reports the first commit that failed. A failed commit also fails every later hand-over,
// copy and whole-file write of the writer, so nothing that should follow it (a step's marker) is
// written. Whole-file writes are synchronous and first wait for every handed file. A cancel or a
// kill leaves at most the handed files' temporary files, which the next run overwrites.
//
// Files are written one at a time per name: two DestinationFiles for the same target share
// their temporary file (Create first waits for a handed file of the same name). On Windows long
// paths are handled (extended-length paths), and a name Windows cannot store is refused
// (CannotCreate) rather than mangled.
//
// Defined in destination_writer.cpp (the steps of each operation, paths, temporary names,
// copying), destination_committer.cpp (the committer's threads) and destination_writer_posix.cpp
// / destination_writer_win32.cpp (the platform's folders and files, behind
// destination_writer_platform.h).
#ifndef ORVANE_LAUNCHER_PLATFORM_DESTINATION_WRITER_H
#define ORVANE_LAUNCHER_PLATFORM_DESTINATION_WRITER_H

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/platform/callbacks.h"
#include "launcher/platform/in_place_file.h"

namespace launcher {

enum class WriteFailure {
  None,
  LinkInTheWay,  // `path` is the link; LinkInTheWayText words it
  CannotCreate,  // a folder or the file could not be made at `path`
  WriteFailed,   // writing, flushing or renaming the file at `path` failed
  ReadFailed,    // CopyFileInto: the source at `path` could not be opened (or is no regular file) or read
  Cancelled,
};

// What the system's error says about the place, where the launcher answers it with words of its
// own: the player chose a folder that cannot be written and has to choose another.
enum class SystemRefusal {
  None,            // no system error, or another one
  AccessDenied,    // EACCES, EPERM; ERROR_ACCESS_DENIED
  WriteProtected,  // EROFS; ERROR_WRITE_PROTECT
};

// The outcome of one operation. The caller words the failure for the player; only LinkInTheWay
// has a sentence of its own.
struct WriteStatus {
  WriteFailure failure = WriteFailure::None;
  std::filesystem::path path;    // the link, or the file or folder concerned
  std::string system_text;       // the system's words for the error (UTF-8), where there are any
  std::filesystem::path source;  // CopyFileInto and CopyFileLater: the file that was being copied
  SystemRefusal refusal = SystemRefusal::None;

  bool ok() const { return failure == WriteFailure::None; }
};

// "Cannot write " + link (UTF-8) + ": a link is in the way. Remove it and try again."
std::string LinkInTheWayText(const std::filesystem::path& link);

// What went wrong, to follow "Copying X failed: " and the like: the link sentence for a link in
// the way, else the system's words, else a plain phrase for the kind of failure.
std::string FailureReason(const WriteStatus& status);

// The temporary file beside a target of this name: the name and ".orvane-part". Where that would
// pass the 255-unit limit of a file name, the name is cut short and a hash of the whole name put
// after it ("~" and 8 hexadecimal digits), so that long names sharing their beginning differ.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& name);

// Whose temporary file a new file is written into.
enum class TemporaryFile {
  // TemporaryNameFor(name), the same for every writer: what a killed run left under it is found
  // and overwritten by the next. For the install folder, which one build at a time writes.
  Shared,
  // TemporaryNameFor(name + "." + process id + "-" + a count of this process): one writer's
  // alone, for a target that two programs may make at the same time (a problem report). A killed
  // run leaves it behind.
  Own,
};

class ReadOnlyFile;
class DestinationCommitter;

// How much the committer holds: written files not yet flushed, and their bytes (a single larger
// file is still taken when nothing else waits).
inline constexpr std::size_t kCommitQueueFiles = 8;
inline constexpr std::uint64_t kCommitQueueBytes = 256ull << 20;

struct CommitLimits {
  std::size_t files = kCommitQueueFiles;
  std::uint64_t bytes = kCommitQueueBytes;
  std::size_t threads = 4;  // flushes in flight together
};

// A new file on its way to its target. Write, then Commit; destroying it uncommitted removes the
// temporary file. Move-only.
class DestinationFile {
 public:
  DestinationFile();
  ~DestinationFile();
  DestinationFile(DestinationFile&& other) noexcept;
  DestinationFile& operator=(DestinationFile&& other) noexcept;
  DestinationFile(const DestinationFile&) = delete;
  DestinationFile& operator=(const DestinationFile&) = delete;

  bool is_open() const;
  // Appends bytes (WriteFailed when the disk is full, for example).
  WriteStatus Write(const void* data, std::size_t length);
  // Appends up to `length` bytes of `source` from `position`, copied by the system without
  // passing through our memory where the platform can (Linux); `copied` says how many. Fewer
  // than `length` with no failure (always 0 on Windows) means: write the rest with Write.
  WriteStatus CopyFrom(const ReadOnlyFile& source, std::uint64_t position, std::uint64_t length, std::uint64_t& copied);
  // POSIX: the file may be run as a program, as its source could (the SDK's recompiler and the
  // tools run from their copies). Nothing on Windows, where running is a matter of the name.
  WriteStatus MarkRunnable();
  // Flushes the data to the disk, closes the file and renames it over its target.
  WriteStatus Commit();

  struct State;  // the platform's open file; defined by the platform files

 private:
  friend class DestinationWriter;
  std::unique_ptr<State> state_;
  std::string name_key_;  // its place below the writer's root, folded (CommitLater keeps it)
};

// An existing file opened to add to its end: a download that goes on where it broke off. Unlike a
// DestinationFile it is written in place, under its own name, since it is a temporary file
// itself. Move-only; closed when destroyed.
class AppendingFile {
 public:
  AppendingFile();
  ~AppendingFile();
  AppendingFile(AppendingFile&& other) noexcept;
  AppendingFile& operator=(AppendingFile&& other) noexcept;
  AppendingFile(const AppendingFile&) = delete;
  AppendingFile& operator=(const AppendingFile&) = delete;

  bool is_open() const;
  // The bytes it held when it was opened and those written since.
  std::uint64_t size() const;
  WriteStatus Write(const void* data, std::size_t length);
  // WriteFailed when the system reports that the data may not be on disk.
  WriteStatus Close();

  struct State;  // the platform's open file; defined by the platform files

 private:
  friend class DestinationWriter;
  std::unique_ptr<State> state_;
};

// What OpenInPlace does with a regular file of one name it finds at the place.
enum class InPlaceOpen {
  // Opened as it is, at once (the lock, which another run may hold: never waited for). A file
  // that is itself read-only (its mode or attribute, an immutable file) is opened for reading
  // instead, which is enough to lock it; a read-only drive still fails, as a new file there would.
  Keep,
  Truncate,  // emptied (the build log, started afresh by every run)
};

// Writes below `root`. Every `relative` path names a place below the root: components joined
// with the platform's separators or "/", none of them empty, "." or "..".
class DestinationWriter {
 public:
  struct Platform;  // the platform's primitives (destination_writer_platform.h)

  explicit DestinationWriter(std::filesystem::path root);
  // With the platform's primitives given (tests) and the committer's limits.
  DestinationWriter(std::filesystem::path root, std::unique_ptr<Platform> platform, CommitLimits limits = {});
  // Waits for every handed file first.
  ~DestinationWriter();
  DestinationWriter(const DestinationWriter&) = delete;
  DestinationWriter& operator=(const DestinationWriter&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // Where `relative` lands: the root joined with its components (for messages).
  std::filesystem::path Target(const std::filesystem::path& relative) const;

  // Makes the root (with its missing parents) and the folders of `relative` below it. An empty
  // `relative` makes the root only.
  WriteStatus CreateFolders(const std::filesystem::path& relative);
  // True when `relative` is a regular file (not a link) of exactly `size` bytes, reached through
  // real folders only. Nothing is created.
  bool HasFile(const std::filesystem::path& relative, std::uint64_t size);
  // Starts a new file at `relative`, making its folders first. A folder in the target's place is
  // CannotCreate.
  WriteStatus Create(const std::filesystem::path& relative, DestinationFile& file,
                     TemporaryFile temporary = TemporaryFile::Shared);
  // Opens the existing regular file at `relative` to append to it, through real folders only. A
  // link at its place is LinkInTheWay and is never followed; a missing file, a folder, a file with
  // other names (hard links) or anything else that is not a regular file of one name is
  // CannotCreate. Nothing is created.
  WriteStatus OpenForAppend(const std::filesystem::path& relative, AppendingFile& file);
  // Writes a small file whole in one go (a marker, a record, a rewritten manifest), after every
  // handed file is in place. Its own folder is flushed with the next wait (or by the destructor):
  // a marker whose name is lost to a power cut only means the step runs again, and a handshake
  // file must not wait for the disk.
  WriteStatus WriteWholeFile(const std::filesystem::path& relative, std::string_view bytes);
  // Copies the regular file `source` to `relative` (in the kernel where the platform can, else
  // through a page-aligned buffer), asking `cancel` before each piece and calling `progress` with
  // this file's bytes done and its size after each. A source its owner may run gives a copy that
  // may be run. Returns once the copy is in place, after every handed file. Failures carry
  // `source` (an earlier handed file's own, when its commit is what failed).
  WriteStatus CopyFileInto(const std::filesystem::path& source, const std::filesystem::path& relative,
                           const ProgressFn& progress, const CancelFn& cancel);
  // CopyFileInto, with the finished copy handed to CommitLater: WaitForCommits tells whether it
  // arrived. Failures carry `source`.
  WriteStatus CopyFileLater(const std::filesystem::path& source, const std::filesystem::path& relative,
                            const ProgressFn& progress, const CancelFn& cancel);
  // Hands a file written to the end to the committer and leaves `file` empty. Returns at once
  // unless the queue is full. The first failure of an earlier commit instead, if there was one;
  // `file` is then abandoned.
  WriteStatus CommitLater(DestinationFile& file);
  // Waits until every handed file is in place and the folders written into are flushed. The
  // first failure of any commit (with `source` for a copy), else none.
  WriteStatus WaitForCommits();
  // Opens the file at `relative` for writing at its own place, making its folders first. Anything
  // at the place other than a folder or a regular file of one name (a link, a pipe, a file with
  // other names elsewhere) is removed first and a new file made, so nothing is written through it.
  // A folder in the place is CannotCreate.
  WriteStatus OpenInPlace(const std::filesystem::path& relative, InPlaceOpen how, InPlaceFile& file);

 private:
  // The components of `relative`; false when it is absolute or has an empty, "." or ".." part.
  static bool Components(const std::filesystem::path& relative, std::vector<std::filesystem::path>& out);

  WriteStatus Hand(DestinationFile& file, const std::filesystem::path& source);
  WriteStatus Copy(const std::filesystem::path& source, const std::filesystem::path& relative,
                   const ProgressFn& progress, const CancelFn& cancel, DestinationFile& out);
  // The folder of `parts` and those above it, up to the root, are to be flushed.
  void NoteFoldersOf(const std::vector<std::filesystem::path>& parts);
  WriteStatus FlushNotedFolders();

  std::filesystem::path root_;
  std::unique_ptr<Platform> platform_;
  CommitLimits limits_;
  std::unique_ptr<DestinationCommitter> committer_;  // started with the first hand-over
  std::set<std::filesystem::path> noted_folders_;    // below the root; the root is ""
  std::set<std::string> handed_names_;               // name keys handed since the last wait
};

}  // namespace launcher

#endif
