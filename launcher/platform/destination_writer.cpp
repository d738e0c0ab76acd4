#include "launcher/platform/destination_writer.h"

#include <algorithm>
#include <cstdio>

#include "launcher/platform/aligned_buffer.h"
#include "launcher/platform/destination_writer_platform.h"
#include "launcher/platform/read_only_file.h"
#include "launcher/platform/utf8.h"

namespace launcher {
namespace {

// Both POSIX file systems and NTFS stop at 255 units (bytes or UTF-16 units) per name.
constexpr std::size_t kNameLimit = 255;
constexpr std::size_t kCopyBufferSize = 0x800000;

const std::filesystem::path& TemporarySuffix() {
  static const std::filesystem::path suffix(".orvane-part");
  return suffix;
}

// Small files get a small buffer: a folder copy meets thousands of them.
std::size_t CopyBufferFor(std::uint64_t size) {
  const std::uint64_t pages = (size + AlignedBuffer::kAlignment - 1) / AlignedBuffer::kAlignment;
  return static_cast<std::size_t>(
      std::clamp<std::uint64_t>(pages * AlignedBuffer::kAlignment, AlignedBuffer::kAlignment, kCopyBufferSize));
}

WriteStatus Failed(WriteFailure failure, const std::filesystem::path& path) {
  WriteStatus status;
  status.failure = failure;
  status.path = path;
  return status;
}

}  // namespace

std::string LinkInTheWayText(const std::filesystem::path& link) {
  return "Cannot write " + PathToUtf8(link) + ": a link is in the way. Remove it and try again.";
}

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
  base.resize(kNameLimit - suffix.size() - tag.native().size());
  return std::filesystem::path(base + tag.native() + suffix);
}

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
    : root_(std::move(root)), platform_(Platform::Make()) {}

DestinationWriter::~DestinationWriter() = default;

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
  return platform_->EnterFolder(parts, parts.size(), true, shown);
}

bool DestinationWriter::HasFile(const std::filesystem::path& relative, std::uint64_t size) {
  std::vector<std::filesystem::path> parts;
  if (!Components(relative, parts) || parts.empty() || !platform_->OpenRoot(root_, false).ok()) return false;
  std::filesystem::path shown = root_;
  return platform_->EnterFolder(parts, parts.size() - 1, false, shown).ok() &&
         platform_->HasFileOfSize(parts.back(), size);
}

WriteStatus DestinationWriter::Create(const std::filesystem::path& relative, DestinationFile& file) {
  file = DestinationFile();
  std::vector<std::filesystem::path> parts;
  if (!Components(relative, parts) || parts.empty()) return Failed(WriteFailure::CannotCreate, Target(relative));
  WriteStatus status = platform_->OpenRoot(root_, true);
  if (!status.ok()) return status;
  std::filesystem::path shown = root_;
  status = platform_->EnterFolder(parts, parts.size() - 1, true, shown);
  if (!status.ok()) return status;
  return platform_->CreateTemporary(parts.back(), Target(relative), file.state_);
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

WriteStatus DestinationWriter::WriteWholeFile(const std::filesystem::path& relative, std::string_view bytes) {
  DestinationFile file;
  WriteStatus status = Create(relative, file);
  if (status.ok()) status = file.Write(bytes.data(), bytes.size());
  return status.ok() ? file.Commit() : status;
}

WriteStatus DestinationWriter::CopyFileInto(const std::filesystem::path& source, const std::filesystem::path& relative,
                                            const ProgressFn& progress, const CancelFn& cancel) {
  const std::unique_ptr<ReadOnlyFile> in = OpenRegularFile(source);
  if (!in) return Failed(WriteFailure::ReadFailed, source);
  DestinationFile out;
  WriteStatus status = Create(relative, out);
  if (!status.ok()) return status;
  AlignedBuffer buffer(CopyBufferFor(in->Size()));
  for (std::uint64_t done = 0;;) {
    if (Cancelled(cancel)) return Failed(WriteFailure::Cancelled, Target(relative));
    const std::int64_t got = in->ReadSome(done, buffer.data(), buffer.size());
    if (got < 0) return Failed(WriteFailure::ReadFailed, source);
    if (got == 0) break;
    status = out.Write(buffer.data(), static_cast<std::size_t>(got));
    if (!status.ok()) return status;
    done += static_cast<std::uint64_t>(got);
    if (progress) progress(done, in->Size());
  }
  std::error_code unknown;
  const std::filesystem::perms source_perms = std::filesystem::status(source, unknown).permissions();
  if (!unknown && (source_perms & std::filesystem::perms::owner_exec) != std::filesystem::perms::none) {
    status = out.MarkRunnable();
    if (!status.ok()) return status;
  }
  return out.Commit();
}

}  // namespace launcher
