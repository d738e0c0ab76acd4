/*
 * Turns archive entries into files below the writer's root and keeps track of which place holds a
 * file and which a link. Folder, File and Link first map the entry's name through Place, which
 * refuses names that lead outside; File then streams the data to disk, while Link only notes the
 * link. Finish must come after the last entry, because a link may name a file that the archive
 * lists later. A place is in files_ or in links_, not in both, and the latest entry decides which.
 */
#include "launcher/tools/unpack_target.h"

#include "launcher/platform/utf8.h"
#include "launcher/tools/archive_names.h"

namespace launcher {
namespace {

// The size of the one buffer all files share, and so also how much is read between two checks for
// a cancel.
constexpr std::size_t kPieceSize = 1 << 20;
// Links that lead to links: more than this is a loop.
constexpr int kMaxLinkChain = 16;

}  // namespace

std::string QuotedEntryName(std::string_view name) { return "\"" + DisplayUtf8(name) + "\""; }

// The writer and the options are kept by reference and must outlive this object; piece_done may be
// empty.
UnpackTarget::UnpackTarget(DestinationWriter& writer, const std::filesystem::path& archive,
                           const UnpackOptions& options, std::function<void()> piece_done)
    : writer_(writer),
      archive_name_(PathToUtf8(archive.filename())),
      options_(options),
      piece_done_(std::move(piece_done)),
      buffer_(kPieceSize) {}

// `what` continues the sentence, so it starts with a verb and brings its own full stop, as in "is
// damaged (in "a").".
UnpackResult UnpackTarget::Failure(UnpackFailure failure, const std::string& what) const {
  return {failure, "The archive " + archive_name_ + " " + what};
}

UnpackResult UnpackTarget::Stopped() const { return {UnpackFailure::Cancelled, "Cancelled."}; }

UnpackResult UnpackTarget::WriteFailure(const WriteStatus& status) const {
  // A cancel the writer noticed gives the same result as one noticed in File.
  if (status.failure == WriteFailure::Cancelled) return Stopped();
  if (status.failure == WriteFailure::LinkInTheWay) return {UnpackFailure::WriteFailed, LinkInTheWayText(status.path)};
  return {UnpackFailure::WriteFailed,
          "Unpacking " + archive_name_ + " failed at " + PathToUtf8(status.path) + ": " + FailureReason(status) + "."};
}

// `place` is set only on success. It can be empty, meaning the root itself: Folder passes that on,
// but File and Link refuse it.
UnpackResult UnpackTarget::Place(std::string_view name, std::filesystem::path& place) const {
  const std::optional<std::filesystem::path> found = PlaceOfEntry(name, options_.top_folder);
  if (!found) {
    return Failure(UnpackFailure::LeadsOutside, "has an entry (" + QuotedEntryName(name) +
                                                    ") that would land outside " + PathToUtf8(writer_.root()) + ".");
  }
  place = *found;
  return {};
}

UnpackResult UnpackTarget::Folder(std::string_view name) {
  std::filesystem::path place;
  UnpackResult placed = Place(name, place);
  if (!placed.ok()) return placed;
  const WriteStatus status = writer_.CreateFolders(place);
  return status.ok() ? UnpackResult{} : WriteFailure(status);
}

UnpackResult UnpackTarget::File(std::string_view name, std::uint32_t mode, ByteStream& data) {
  std::filesystem::path place;
  UnpackResult placed = Place(name, place);
  if (!placed.ok()) return placed;
  if (place.empty()) {
    return Failure(UnpackFailure::LeadsOutside,
                   "has a file (" + QuotedEntryName(name) + ") in the place of its own folder.");
  }
  DestinationFile out;
  WriteStatus status = writer_.Create(place, out);
  if (!status.ok()) return WriteFailure(status);
  for (;;) {
    if (Cancelled(options_.cancel)) return Stopped();
    const std::int64_t got = data.Read(buffer_.data(), buffer_.size());
    if (got < 0) return Failure(UnpackFailure::Damaged, "is damaged (in " + QuotedEntryName(name) + ").");
    if (got == 0) break;
    status = out.Write(buffer_.data(), static_cast<std::size_t>(got));
    if (!status.ok()) return WriteFailure(status);
    if (piece_done_) piece_done_();
  }
  // Any one of the three execute bits is enough: 0755 marks the file runnable, 0644 does not.
  if ((mode & 0111) != 0) {
    status = out.MarkRunnable();
    if (!status.ok()) return WriteFailure(status);
  }
  // The commit may finish later, so Finish waits for it and reports its failure. A file that
  // failed before this point is not entered in files_.
  status = writer_.CommitLater(out);
  if (!status.ok()) return WriteFailure(status);
  files_.insert(place);
  links_.erase(place);  // a later entry of the same name wins, as with tar
  return {};
}

UnpackResult UnpackTarget::Link(std::string_view name, std::string_view target, bool hard) {
  std::filesystem::path place;
  UnpackResult placed = Place(name, place);
  if (!placed.ok()) return placed;
  const std::string shown = QuotedEntryName(name) + " to " + QuotedEntryName(target);
  // A symbolic link that only ever descends from its own folder cannot lead out, however the links
  // it passes resolve; a hard link names an entry as the archive's names do.
  const std::optional<std::filesystem::path> below = PlaceOfEntry(target, hard ? options_.top_folder : "");
  if (place.empty() || target.empty() || !below || below->empty()) {
    return Failure(UnpackFailure::LeadsOutside,
                   "has a link (" + shown + ") that may lead outside " + PathToUtf8(writer_.root()) + ".");
  }
  // A symbolic link "lib/a" to "b" gives "lib/b"; a hard link's target already starts at the root.
  const std::filesystem::path resolved = hard ? *below : place.parent_path() / *below;
  // A link that replaces a pending one keeps its position in the order and only changes its
  // target.
  if (links_.count(place) == 0) link_order_.push_back(place);
  links_[place] = {place, resolved, shown};
  files_.erase(place);
  return {};
}

// Looks up whole places, so a target that is a folder, or that passes through a linked folder,
// finds nothing. With a linked to b and b to a file, the walk from a succeeds at its third step; a
// loop uses up the 16 steps and gives false.
bool UnpackTarget::FileOf(const std::filesystem::path& place, std::filesystem::path& file) const {
  std::filesystem::path at = place;
  for (int step = 0; step < kMaxLinkChain; ++step) {
    if (files_.count(at) != 0) {
      file = at;
      return true;
    }
    const auto link = links_.find(at);
    if (link == links_.end()) return false;
    at = link->second.target;
  }
  return false;
}

UnpackResult UnpackTarget::Finish() {
  // The files the links name must be in place before they are copied.
  WriteStatus status = writer_.WaitForCommits();
  if (!status.ok()) return WriteFailure(status);
  for (const std::filesystem::path& place : link_order_) {
    const auto link = links_.find(place);
    if (link == links_.end()) continue;  // a later entry took its place
    std::filesystem::path file;
    // The copy is made from the file at the end of the chain, not from another link's copy, so the
    // order of the links cannot matter here.
    if (!FileOf(link->second.target, file)) {
      return Failure(UnpackFailure::Unsupported, "has a link (" + link->second.shown +
                                                     ") to something that is no file of the archive, and Orvane "
                                                     "makes no links when it unpacks by itself.");
    }
    status = writer_.CopyFileLater(writer_.Target(file), place, {}, options_.cancel);
    if (!status.ok()) return WriteFailure(status);
  }
  // The copies were only queued, so their failures may first appear here.
  status = writer_.WaitForCommits();
  return status.ok() ? UnpackResult{} : WriteFailure(status);
}

}  // namespace launcher
