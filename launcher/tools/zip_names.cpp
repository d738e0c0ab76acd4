#include "launcher/tools/zip_names.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <string_view>
#include <system_error>

#include "launcher/platform/byte_order.h"

namespace launcher {
namespace {

constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::uint32_t kZip64EndSignature = 0x06064B50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064B50;
constexpr std::uint32_t kCentralSignature = 0x02014B50;
constexpr std::uint32_t kLocalSignature = 0x04034B50;
constexpr std::uint16_t kZip64ExtraId = 0x0001;

// End record: signature, this disk (2), directory's disk (2), entries here (2), entries (2),
// directory size (4), directory offset (4), comment length (2).
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kEndDiskAt = 4, kEndDirectoryDiskAt = 6, kEndEntriesAt = 10, kEndDirectorySizeAt = 12,
                      kEndDirectoryOffsetAt = 16, kEndCommentLengthAt = 20;
constexpr std::size_t kMaxComment = 0xFFFF;
// Zip64 locator, just before the end record: signature, disk (4), end record offset (8), disks (4).
constexpr std::size_t kLocatorSize = 20;
constexpr std::size_t kLocatorDiskAt = 4, kLocatorOffsetAt = 8, kLocatorDisksAt = 16;
// Zip64 end record: signature, record size (8), versions (2 + 2), disk (4), directory's disk (4),
// entries here (8), entries (8), directory size (8), directory offset (8).
constexpr std::size_t kZip64EndSize = 56;
constexpr std::size_t kZip64DiskAt = 16, kZip64DirectoryDiskAt = 20, kZip64EntriesAt = 32, kZip64DirectorySizeAt = 40,
                      kZip64DirectoryOffsetAt = 48;
// Central header: the fixed part is 46 bytes, then name, extra field and comment.
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kCentralPackedAt = 20, kCentralSizeAt = 24, kCentralNameLengthAt = 28, kCentralExtraLengthAt = 30,
                      kCentralCommentLengthAt = 32, kCentralLocalOffsetAt = 42;
// Local header: the fixed part is 30 bytes, then name and extra field.
constexpr std::size_t kLocalSize = 30;
constexpr std::size_t kLocalNameLengthAt = 26;

// Far more than a launcher package's directory needs (a million entries), and a bound on memory.
constexpr std::uint64_t kMaxDirectory = 64ull << 20;

// `size` bytes at `offset`, all inside the file; none otherwise.
std::optional<std::string> ReadAt(std::istream& in, std::uint64_t file_size, std::uint64_t offset, std::uint64_t size) {
  if (offset > file_size || size > file_size - offset) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.clear();
  in.seekg(static_cast<std::streamoff>(offset));
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
  return bytes;
}

struct Directory {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
  std::uint64_t entries = 0;
  std::uint64_t end = 0;  // where the records after the directory start
};

// The end record is the last one whose comment reaches exactly to the end of the file.
std::optional<std::uint64_t> FindEnd(std::istream& in, std::uint64_t size) {
  if (size < kEndSize) return std::nullopt;
  const std::uint64_t tail_size = std::min<std::uint64_t>(size, kEndSize + kMaxComment);
  const std::optional<std::string> tail = ReadAt(in, size, size - tail_size, tail_size);
  if (!tail) return std::nullopt;
  for (std::size_t at = tail->size() - kEndSize + 1; at-- > 0;) {
    if (ReadLe32(*tail, at) == kEndSignature &&
        ReadLe16(*tail, at + kEndCommentLengthAt) == tail->size() - at - kEndSize) {
      return size - tail_size + at;
    }
  }
  return std::nullopt;
}

std::optional<Directory> ReadZip64End(std::istream& in, std::uint64_t size, std::uint64_t end_at) {
  if (end_at < kLocatorSize) return std::nullopt;
  const std::optional<std::string> locator = ReadAt(in, size, end_at - kLocatorSize, kLocatorSize);
  if (!locator || ReadLe32(*locator, 0) != kZip64LocatorSignature || ReadLe32(*locator, kLocatorDiskAt) != 0 ||
      ReadLe32(*locator, kLocatorDisksAt) > 1) {
    return std::nullopt;
  }
  const std::uint64_t record_at = ReadLe64(*locator, kLocatorOffsetAt);
  if (record_at > end_at - kLocatorSize) return std::nullopt;
  const std::optional<std::string> record = ReadAt(in, size, record_at, kZip64EndSize);
  if (!record || ReadLe32(*record, 0) != kZip64EndSignature || ReadLe32(*record, kZip64DiskAt) != 0 ||
      ReadLe32(*record, kZip64DirectoryDiskAt) != 0) {
    return std::nullopt;
  }
  return Directory{ReadLe64(*record, kZip64DirectoryOffsetAt), ReadLe64(*record, kZip64DirectorySizeAt),
                   ReadLe64(*record, kZip64EntriesAt), record_at};
}

std::optional<Directory> FindDirectory(std::istream& in, std::uint64_t size) {
  const std::optional<std::uint64_t> end_at = FindEnd(in, size);
  if (!end_at) return std::nullopt;
  const std::optional<std::string> end = ReadAt(in, size, *end_at, kEndSize);
  if (!end || ReadLe16(*end, kEndDiskAt) != 0 || ReadLe16(*end, kEndDirectoryDiskAt) != 0) return std::nullopt;
  Directory directory{ReadLe32(*end, kEndDirectoryOffsetAt), ReadLe32(*end, kEndDirectorySizeAt),
                      ReadLe16(*end, kEndEntriesAt), *end_at};
  if (directory.entries == 0xFFFF || directory.size == 0xFFFFFFFF || directory.offset == 0xFFFFFFFF) {
    const std::optional<Directory> zip64 = ReadZip64End(in, size, *end_at);
    if (!zip64) return std::nullopt;
    directory = *zip64;
  }
  if (directory.offset > directory.end || directory.size != directory.end - directory.offset) return std::nullopt;
  return directory;
}

// The local header's offset: the central field, or its zip64 value in the extra field when the
// field is full. The zip64 field holds, in this order, each of size, packed size and offset whose
// central field is full.
std::optional<std::uint64_t> LocalOffset(std::string_view header, std::string_view extra) {
  const std::uint64_t offset = ReadLe32(header, kCentralLocalOffsetAt);
  if (offset != 0xFFFFFFFF) return offset;
  std::size_t skip = 0;
  if (ReadLe32(header, kCentralSizeAt) == 0xFFFFFFFF) skip += 8;
  if (ReadLe32(header, kCentralPackedAt) == 0xFFFFFFFF) skip += 8;
  for (std::size_t at = 0; extra.size() - at >= 4;) {
    const std::uint64_t id = ReadLe16(extra, at);
    const std::size_t length = static_cast<std::size_t>(ReadLe16(extra, at + 2));
    if (length > extra.size() - at - 4) return std::nullopt;
    if (id == kZip64ExtraId) {
      if (length < skip + 8) return std::nullopt;
      return ReadLe64(extra, at + 4 + skip);
    }
    at += 4 + length;
  }
  return std::nullopt;
}

struct CentralEntry {
  std::string name;
  std::uint64_t local_at;
};

std::optional<std::vector<CentralEntry>> ReadDirectory(std::string_view all, const Directory& directory) {
  std::vector<CentralEntry> entries;
  for (std::size_t at = 0; at < all.size();) {
    if (all.size() - at < kCentralSize || ReadLe32(all, at) != kCentralSignature) return std::nullopt;
    const std::string_view header = all.substr(at, kCentralSize);
    const std::size_t name_length = static_cast<std::size_t>(ReadLe16(header, kCentralNameLengthAt));
    const std::size_t extra_length = static_cast<std::size_t>(ReadLe16(header, kCentralExtraLengthAt));
    const std::size_t comment_length = static_cast<std::size_t>(ReadLe16(header, kCentralCommentLengthAt));
    if (all.size() - at - kCentralSize < name_length + extra_length + comment_length) return std::nullopt;
    const std::optional<std::uint64_t> local_at =
        LocalOffset(header, all.substr(at + kCentralSize + name_length, extra_length));
    if (!local_at || *local_at >= directory.offset) return std::nullopt;  // a local header lies before the directory
    entries.push_back({std::string(all.substr(at + kCentralSize, name_length)), *local_at});
    at += kCentralSize + name_length + extra_length + comment_length;
  }
  if (entries.size() != directory.entries) return std::nullopt;
  return entries;
}

// The name of each local header the directory points to, by offset. The headers and their names
// must lie apart from each other and before the directory, so that no byte is read twice.
std::optional<std::map<std::uint64_t, std::string>> ReadLocalNames(std::istream& in, std::uint64_t size,
                                                                   const std::vector<CentralEntry>& entries,
                                                                   std::uint64_t directory_at) {
  std::map<std::uint64_t, std::string> names;
  for (const CentralEntry& entry : entries) names.emplace(entry.local_at, std::string());
  std::uint64_t free_from = 0;
  for (auto& [offset, name] : names) {
    const std::optional<std::string> header = ReadAt(in, size, offset, kLocalSize);
    if (offset < free_from || !header || ReadLe32(*header, 0) != kLocalSignature) return std::nullopt;
    const std::uint64_t name_length = ReadLe16(*header, kLocalNameLengthAt);
    if (offset + kLocalSize + name_length > directory_at) return std::nullopt;
    std::optional<std::string> read = ReadAt(in, size, offset + kLocalSize, name_length);
    if (!read) return std::nullopt;
    name = std::move(*read);
    free_from = offset + kLocalSize + name_length;
  }
  return names;
}

}  // namespace

std::optional<std::vector<std::string>> ReadZipNames(std::istream& in, std::uint64_t size) {
  const std::optional<Directory> directory = FindDirectory(in, size);
  if (!directory || directory->size > kMaxDirectory) return std::nullopt;
  const std::optional<std::string> bytes = ReadAt(in, size, directory->offset, directory->size);
  if (!bytes) return std::nullopt;
  const std::optional<std::vector<CentralEntry>> entries = ReadDirectory(*bytes, *directory);
  if (!entries) return std::nullopt;
  std::optional<std::map<std::uint64_t, std::string>> local_names =
      ReadLocalNames(in, size, *entries, directory->offset);
  if (!local_names) return std::nullopt;
  std::vector<std::string> names;
  for (const CentralEntry& entry : *entries) {
    names.push_back(entry.name);
    std::string& local = (*local_names)[entry.local_at];
    if (!local.empty() && local != entry.name) names.push_back(local);
    local.clear();  // each local name once, however many entries point to its header
  }
  return names;
}

std::optional<std::vector<std::string>> ReadZipNames(const std::filesystem::path& archive) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(archive, error);
  std::ifstream in(archive, std::ios::binary);
  if (error || !in) return std::nullopt;
  return ReadZipNames(in, size);
}

}  // namespace launcher
