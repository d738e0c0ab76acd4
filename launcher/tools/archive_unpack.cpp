/*
 * Unpacks a zip or tar archive into a destination writer, telling the formats apart by their first
 * bytes. A zip is walked through its directory, each entry's data read from its own offset; a tar
 * is read front to back, through a decompressor when it is packed. Both paths hand their entries
 * to one UnpackTarget, which takes files, folders and links and words the failures. The first
 * entry that fails ends the unpacking, and the target's Finish is reached only after the last one.
 */
#include "launcher/tools/archive_unpack.h"

#include <zlib.h>

#include <array>
#include <climits>
#include <memory>
#include <optional>
#include <string_view>

#include "launcher/platform/read_only_file.h"
#include "launcher/tools/inflate_stream.h"
#include "launcher/tools/tar_reader.h"
#include "launcher/tools/unpack_target.h"
#include "launcher/tools/xz_stream.h"
#include "launcher/tools/zip_names.h"

namespace launcher {
namespace {

enum class ArchiveKind { Zip, Gzip, Xz, Tar };

// By the first bytes, as tar itself tells them apart; anything else is read as a plain tar, whose
// first header's checksum then decides.
ArchiveKind KindOf(ReadOnlyFile& file) {
  std::array<unsigned char, 6> start{};
  // A file shorter than six bytes cannot fill the buffer and goes the plain tar way as well.
  if (!file.ReadAt(0, start.data(), start.size())) return ArchiveKind::Tar;
  const std::string_view bytes(reinterpret_cast<const char*>(start.data()), start.size());
  // The second signature is the end record, with which a zip without entries starts.
  if (bytes.starts_with("PK\x03\x04") || bytes.starts_with("PK\x05\x06")) return ArchiveKind::Zip;
  if (bytes.starts_with("\x1F\x8B")) return ArchiveKind::Gzip;
  // The literal is split so that the 7 is not read as a further hex digit of \xFD, and its length
  // is given because the last byte is a NUL.
  if (bytes == std::string_view("\xFD"
                                "7zXZ\0",
                                6))
    return ArchiveKind::Xz;
  return ArchiveKind::Tar;
}

// One tar entry's data, as the target reads it.
class TarData : public ByteStream {
 public:
  // Keeps no position of its own: it reads on in the reader's current entry, so it must be used
  // before the reader's Next moves on.
  explicit TarData(TarReader& reader) : reader_(reader) {}
  std::int64_t Read(void* buffer, std::size_t length) override { return reader_.ReadData(buffer, length); }

 private:
  TarReader& reader_;
};

// A zip entry's bytes, checked at their end against the size and CRC-32 its header gives.
class CheckedData : public ByteStream {
 public:
  CheckedData(ByteStream& data, std::uint64_t size, std::uint32_t crc) : data_(data), size_(size), crc_(crc) {}

  // The check is made only when the data's end is read: a caller that stops after the last byte
  // never learns of a wrong CRC. With a size of 10, pieces of 6 and 4 bytes pass and the next call
  // compares the CRC; pieces of 6 and 6 fail at once, since 12 is over 10.
  std::int64_t Read(void* buffer, std::size_t length) override {
    const std::int64_t got = data_.Read(buffer, length);
    if (got < 0) return -1;
    if (got == 0) return read_ == size_ && running_ == crc_ ? 0 : -1;
    read_ += static_cast<std::uint64_t>(got);
    if (read_ > size_) return -1;
    running_ = static_cast<std::uint32_t>(crc32(running_, static_cast<const Bytef*>(buffer), static_cast<uInt>(got)));
    return got;
  }

 private:
  ByteStream& data_;
  std::uint64_t size_;
  std::uint32_t crc_;
  std::uint64_t read_ = 0;
  std::uint32_t running_ = 0;
};

// The file type bits of a Unix mode, in octal: 0120777 masked gives 0120000, a link.
constexpr std::uint32_t kTypeMask = 0170000, kFolderType = 0040000, kLinkType = 0120000, kFileType = 0100000;
constexpr std::uint16_t kEncryptedFlag = 1;
constexpr std::uint16_t kStored = 0, kDeflated = 8;
// A link's target is a path, and no path is longer than this.
constexpr std::uint64_t kMaxLinkTarget = 32 * 1024;

UnpackResult Damaged(const UnpackTarget& target) {
  return target.Failure(UnpackFailure::Damaged,
                        "is damaged, or is not a zip or tar archive (.zip, .tar, .tar.gz or .tar.xz).");
}

UnpackResult UnpackZipEntry(ReadOnlyFile& file, const ZipEntryInfo& entry, UnpackTarget& target) {
  const std::string_view name = entry.name;
  // A zip holds each name twice, in its directory and before the data; the two must agree.
  if (entry.local_name != entry.name) return Damaged(target);
  if ((entry.flags & kEncryptedFlag) != 0) {
    return target.Failure(UnpackFailure::Unsupported, "has an encrypted entry (" + QuotedEntryName(entry.name) + ").");
  }
  // Without a Unix mode the type is 0, which passes below as a plain file unless the name ends in
  // a separator.
  const std::uint32_t mode = entry.unix_mode.value_or(0);
  const std::uint32_t type = mode & kTypeMask;
  // Decided before the compression method is looked at, so a folder entry's data is never read.
  if (name.ends_with('/') || name.ends_with('\\') || type == kFolderType) return target.Folder(name);
  if (type != 0 && type != kFileType && type != kLinkType) {
    return target.Failure(UnpackFailure::Unsupported, "has an entry (" + QuotedEntryName(entry.name) +
                                                          ") that is neither a file, a folder nor a link.");
  }
  FileRangeStream packed(file, entry.data_at, entry.packed);
  // Owns the decompressor that data may point to, so it has to live as long as checked does.
  std::unique_ptr<InflateStream> inflated;
  ByteStream* data = &packed;
  if (entry.method == kDeflated) {
    inflated = std::make_unique<InflateStream>(packed, DeflateWrapping::Raw);
    data = inflated.get();
  } else if (entry.method != kStored) {
    return target.Failure(UnpackFailure::Unsupported, "is compressed in a way Orvane cannot read (zip method " +
                                                          std::to_string(entry.method) + ").");
  }
  CheckedData checked(*data, entry.size, entry.crc32);
  if (type != kLinkType) return target.File(name, mode, checked);
  // The size comes from the archive, so it is limited before a string of that length is allocated.
  if (entry.size > kMaxLinkTarget) return Damaged(target);
  std::string link(static_cast<std::size_t>(entry.size), '\0');
  std::array<unsigned char, 1> end{};
  // The one-byte read past the target must find the end: this is what triggers the size and CRC
  // check.
  if (!ReadExactly(checked, link.data(), link.size()) || checked.Read(end.data(), end.size()) != 0) {
    return Damaged(target);
  }
  return target.Link(name, link, false);
}

UnpackResult UnpackZip(const std::filesystem::path& archive, ReadOnlyFile& file, UnpackTarget& target,
                       const UnpackOptions& options) {
  const std::optional<std::vector<ZipEntryInfo>> entries = ReadZipDirectory(archive);
  if (!entries) return Damaged(target);
  for (const ZipEntryInfo& entry : *entries) {
    if (Cancelled(options.cancel)) return target.Stopped();
    UnpackResult result = UnpackZipEntry(file, entry, target);
    if (!result.ok()) return result;
    // Progress moves entry by entry, to where the entry's packed data ends: data at 100 with 50
    // packed bytes reports 150.
    if (options.progress) options.progress(entry.data_at + entry.packed, file.Size());
  }
  return target.Finish();
}

UnpackResult UnpackTarEntry(const TarEntry& entry, TarReader& reader, UnpackTarget& target) {
  switch (entry.type) {
    case TarEntryType::File: {
      TarData data(reader);
      return target.File(entry.name, entry.mode, data);
    }
    case TarEntryType::Folder:
      return target.Folder(entry.name);
    case TarEntryType::SymbolicLink:
    case TarEntryType::HardLink:
      // Both kinds share one call; the last argument tells the target that the link is a hard one.
      return target.Link(entry.name, entry.link, entry.type == TarEntryType::HardLink);
    case TarEntryType::Other:
      break;
  }
  return target.Failure(UnpackFailure::Unsupported, "has an entry (" + QuotedEntryName(entry.name) +
                                                        ") of a kind Orvane does not unpack (tar type '" +
                                                        std::string(1, entry.type_flag) + "').");
}

// Everything after the end blocks is read too, so that the compressed stream's own check at its
// end is made.
bool ReadToTheEnd(ByteStream& stream) {
  std::array<unsigned char, 64 * 1024> scratch;
  for (;;) {
    const std::int64_t got = stream.Read(scratch.data(), scratch.size());
    // Zero is a proper end; a negative count is a read or decompression error.
    if (got <= 0) return got == 0;
  }
}

// The raw stream is passed beside the kind because progress is counted in the archive's own bytes,
// which compare with the file's size; decompressed bytes would not.
UnpackResult UnpackTar(ArchiveKind kind, ReadOnlyFile& file, FileRangeStream& raw, UnpackTarget& target,
                       const UnpackOptions& options) {
  std::unique_ptr<ByteStream> decompressed;
  if (kind == ArchiveKind::Gzip) decompressed = std::make_unique<InflateStream>(raw, DeflateWrapping::Gzip);
  if (kind == ArchiveKind::Xz) decompressed = std::make_unique<XzStream>(raw);
  // A plain tar has no decompressor and is read from the raw stream directly.
  ByteStream& stream = decompressed ? *decompressed : raw;
  TarReader reader(stream);
  for (;;) {
    if (Cancelled(options.cancel)) return target.Stopped();
    TarEntry entry;
    const TarNext next = reader.Next(entry);
    if (next == TarNext::Damaged) return Damaged(target);
    if (next == TarNext::End) break;
    UnpackResult result = UnpackTarEntry(entry, reader, target);
    if (!result.ok()) return result;
    if (options.progress) options.progress(raw.position(), file.Size());
  }
  if (!ReadToTheEnd(stream)) return Damaged(target);
  return target.Finish();
}

}  // namespace

UnpackResult UnpackArchive(const std::filesystem::path& archive, DestinationWriter& writer,
                           const UnpackOptions& options) {
  const std::unique_ptr<ReadOnlyFile> file = OpenRegularFile(archive);
  FileRangeStream* raw_seen = nullptr;  // the archive's bytes read, for the progress of each piece
  const std::uint64_t size = file ? file->Size() : 0;
  // The callback captures raw_seen by reference, so the target can be made before the stream
  // exists and still sees it once it is set below.
  UnpackTarget target(writer, archive, options, [&] {
    if (options.progress && raw_seen != nullptr) options.progress(raw_seen->position(), size);
  });
  // Checked only now because the failure is worded by the target.
  if (!file) return Damaged(target);
  // Done before the first entry, so that an unusable destination is reported as a failed write and
  // not as a damaged archive.
  const WriteStatus root = writer.CreateFolders({});
  if (!root.ok()) return target.Failure(UnpackFailure::WriteFailed, "cannot be unpacked: " + FailureReason(root) + ".");
  const ArchiveKind kind = KindOf(*file);
  // A zip leaves here with raw_seen still null: the callback stays silent, and UnpackZip reports
  // progress itself.
  if (kind == ArchiveKind::Zip) return UnpackZip(archive, *file, target, options);
  FileRangeStream raw(*file, 0, size);
  raw_seen = &raw;
  return UnpackTar(kind, *file, raw, target, options);
}

}  // namespace launcher
