#include "launcher/tools/zip_names.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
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
constexpr std::size_t kCentralMadeByAt = 4, kCentralFlagsAt = 8, kCentralMethodAt = 10, kCentralCrcAt = 16,
                      kCentralPackedAt = 20, kCentralSizeAt = 24, kCentralNameLengthAt = 28, kCentralExtraLengthAt = 30,
                      kCentralCommentLengthAt = 32, kCentralAttributesAt = 38, kCentralLocalOffsetAt = 42;
// Local header: the fixed part is 30 bytes, then name and extra field.
constexpr std::size_t kLocalSize = 30;
constexpr std::size_t kLocalNameLengthAt = 26, kLocalExtraLengthAt = 28;
// The host system in the high byte of "version made by": 3 is Unix, whose mode is in the high half
// of the external attributes.
constexpr std::uint64_t kUnixHost = 3;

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

// The sizes and the local header's offset: the central fields, or their zip64 values in the extra
// field where a field is full. The zip64 field holds, in this order, each of size, packed size and
// offset whose central field is full.
struct EntryExtent {
  std::uint64_t size = 0;
  std::uint64_t packed = 0;
  std::uint64_t local_at = 0;
};

std::optional<EntryExtent> ExtentOf(std::string_view header, std::string_view extra) {
  EntryExtent extent{ReadLe32(header, kCentralSizeAt), ReadLe32(header, kCentralPackedAt),
                     ReadLe32(header, kCentralLocalOffsetAt)};
  std::uint64_t* const fields[] = {&extent.size, &extent.packed, &extent.local_at};
  std::size_t wanted = 0;
  for (std::uint64_t* field : fields) wanted += *field == 0xFFFFFFFF ? 1 : 0;
  if (wanted == 0) return extent;
  for (std::size_t at = 0; extra.size() - at >= 4;) {
    const std::uint64_t id = ReadLe16(extra, at);
    const std::size_t length = static_cast<std::size_t>(ReadLe16(extra, at + 2));
    if (length > extra.size() - at - 4) return std::nullopt;
    if (id == kZip64ExtraId) {
      if (length < wanted * 8) return std::nullopt;
      std::size_t value_at = at + 4;
      for (std::uint64_t* field : fields) {
        if (*field != 0xFFFFFFFF) continue;
        *field = ReadLe64(extra, value_at);
        value_at += 8;
      }
      return extent;
    }
    at += 4 + length;
  }
  return std::nullopt;
}

std::optional<std::vector<ZipEntryInfo>> ReadDirectory(std::string_view all, const Directory& directory) {
  std::vector<ZipEntryInfo> entries;
  for (std::size_t at = 0; at < all.size();) {
    if (all.size() - at < kCentralSize || ReadLe32(all, at) != kCentralSignature) return std::nullopt;
    const std::string_view header = all.substr(at, kCentralSize);
    const std::size_t name_length = static_cast<std::size_t>(ReadLe16(header, kCentralNameLengthAt));
    const std::size_t extra_length = static_cast<std::size_t>(ReadLe16(header, kCentralExtraLengthAt));
    const std::size_t comment_length = static_cast<std::size_t>(ReadLe16(header, kCentralCommentLengthAt));
    if (all.size() - at - kCentralSize < name_length + extra_length + comment_length) return std::nullopt;
    const std::optional<EntryExtent> extent =
        ExtentOf(header, all.substr(at + kCentralSize + name_length, extra_length));
    // A local header lies before the directory.
    if (!extent || extent->local_at >= directory.offset) return std::nullopt;
    ZipEntryInfo entry;
    entry.name = std::string(all.substr(at + kCentralSize, name_length));
    entry.flags = ReadLe16(header, kCentralFlagsAt);
    entry.method = ReadLe16(header, kCentralMethodAt);
    entry.crc32 = ReadLe32(header, kCentralCrcAt);
    entry.size = extent->size;
    entry.packed = extent->packed;
    entry.local_at = extent->local_at;
    if (ReadLe16(header, kCentralMadeByAt) >> 8 == kUnixHost) {
      entry.unix_mode = ReadLe32(header, kCentralAttributesAt) >> 16;
    }
    entries.push_back(std::move(entry));
    at += kCentralSize + name_length + extra_length + comment_length;
  }
  if (entries.size() != directory.entries) return std::nullopt;
  return entries;
}

struct LocalHeader {
  std::string name;
  std::uint64_t data_at = 0;
};

// Each local header the directory points to, by offset. The headers, their names and extra fields
// must lie apart from each other and before the directory, so that no byte is read twice.
std::optional<std::map<std::uint64_t, LocalHeader>> ReadLocalHeaders(std::istream& in, std::uint64_t size,
                                                                     const std::vector<ZipEntryInfo>& entries,
                                                                     std::uint64_t directory_at) {
  std::map<std::uint64_t, LocalHeader> headers;
  for (const ZipEntryInfo& entry : entries) headers.emplace(entry.local_at, LocalHeader());
  std::uint64_t free_from = 0;
  for (auto& [offset, local] : headers) {
    const std::optional<std::string> header = ReadAt(in, size, offset, kLocalSize);
    if (offset < free_from || !header || ReadLe32(*header, 0) != kLocalSignature) return std::nullopt;
    const std::uint64_t name_length = ReadLe16(*header, kLocalNameLengthAt);
    const std::uint64_t extra_length = ReadLe16(*header, kLocalExtraLengthAt);
    local.data_at = offset + kLocalSize + name_length + extra_length;
    if (local.data_at > directory_at) return std::nullopt;
    std::optional<std::string> read = ReadAt(in, size, offset + kLocalSize, name_length);
    if (!read) return std::nullopt;
    local.name = std::move(*read);
    free_from = local.data_at;
  }
  return headers;
}

// Each entry's data lies between its local header and the next one (or the directory).
bool PlaceData(std::vector<ZipEntryInfo>& entries, const std::map<std::uint64_t, LocalHeader>& headers,
               std::uint64_t directory_at) {
  for (ZipEntryInfo& entry : entries) {
    const auto header = headers.find(entry.local_at);
    const auto next = std::next(header);
    const std::uint64_t bound = next == headers.end() ? directory_at : next->first;
    entry.local_name = header->second.name;
    entry.data_at = header->second.data_at;
    if (entry.packed > bound - entry.data_at) return false;
  }
  return true;
}

std::optional<std::vector<std::string>> NamesOf(const std::optional<std::vector<ZipEntryInfo>>& entries) {
  if (!entries) return std::nullopt;
  std::vector<std::string> names;
  std::set<std::uint64_t> local_names_given;  // each local name once, however many entries point to it
  for (const ZipEntryInfo& entry : *entries) {
    names.push_back(entry.name);
    if (local_names_given.insert(entry.local_at).second && !entry.local_name.empty() &&
        entry.local_name != entry.name) {
      names.push_back(entry.local_name);
    }
  }
  return names;
}

}  // namespace

std::optional<std::vector<ZipEntryInfo>> ReadZipDirectory(std::istream& in, std::uint64_t size) {
  const std::optional<Directory> directory = FindDirectory(in, size);
  if (!directory || directory->size > kMaxDirectory) return std::nullopt;
  const std::optional<std::string> bytes = ReadAt(in, size, directory->offset, directory->size);
  if (!bytes) return std::nullopt;
  std::optional<std::vector<ZipEntryInfo>> entries = ReadDirectory(*bytes, *directory);
  if (!entries) return std::nullopt;
  const std::optional<std::map<std::uint64_t, LocalHeader>> headers =
      ReadLocalHeaders(in, size, *entries, directory->offset);
  if (!headers || !PlaceData(*entries, *headers, directory->offset)) return std::nullopt;
  return entries;
}

std::optional<std::vector<ZipEntryInfo>> ReadZipDirectory(const std::filesystem::path& archive) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(archive, error);
  std::ifstream in(archive, std::ios::binary);
  if (error || !in) return std::nullopt;
  return ReadZipDirectory(in, size);
}

std::optional<std::vector<std::string>> ReadZipNames(std::istream& in, std::uint64_t size) {
  return NamesOf(ReadZipDirectory(in, size));
}

std::optional<std::vector<std::string>> ReadZipNames(const std::filesystem::path& archive) {
  return NamesOf(ReadZipDirectory(archive));
}

}  // namespace launcher
