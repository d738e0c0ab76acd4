#include "launcher/content/stfs_extract.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <vector>

#include "launcher/content/package_fields.h"
#include "launcher/platform/byte_order.h"
#include "launcher/platform/destination_writer.h"
#include "launcher/platform/read_only_file.h"
#include "launcher/platform/utf8.h"

namespace launcher {
namespace {

constexpr std::size_t kSmallestPackage = 4096;

constexpr std::uint64_t kBlockSize = 0x1000;
constexpr std::uint64_t kBlocksPerLevel0 = 170;                                  // data blocks per level-0 table
constexpr std::uint64_t kBlocksPerLevel1 = kBlocksPerLevel0 * kBlocksPerLevel0;  // 28,900

// A hash entry: 20 bytes of hash, a status byte and the chain's next block (3 bytes, big-endian).
constexpr std::uint64_t kHashEntrySize = 24;
constexpr std::uint64_t kNextBlockOffset = 21;
constexpr std::uint32_t kEndOfChain = 0xFFFFFF;

// A file table block holds 64 entries of 64 bytes.
constexpr std::uint64_t kEntrySize = 64;
constexpr std::uint64_t kEntriesPerBlock = 64;
constexpr std::size_t kNameFieldSize = 40;
constexpr std::size_t kFlagsOffset = 0x28;
constexpr std::size_t kFirstBlockOffset = 0x2F;  // 3 bytes, little-endian
constexpr std::size_t kParentOffset = 0x32;
constexpr std::size_t kFileSizeOffset = 0x34;
constexpr std::uint8_t kNameLengthMask = 0x3F;
constexpr std::uint8_t kConsecutiveFlag = 0x40;
constexpr std::uint8_t kDirectoryFlag = 0x80;
constexpr std::int32_t kRootParent = -1;

const char kTooSmall[] = "Package too small.";
const char kTooLarge[] = "Package too large.";
const char kOutOfRange[] = "The package is damaged (file data out of range).";
const char kTruncated[] = "The package is damaged (file truncated).";

std::string NotFoundText(std::string_view path) {
  std::string text = "\"";
  text.append(path);
  text += "\" was not found in the package.";
  return text;
}

void SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

// The package's bytes and the two numbers its block numbering depends on: where the first hash
// table starts (the header size rounded up to a block) and whether each level has one hash table
// (shift 0) or two (shift 1).
class Package {
 public:
  Package(const std::uint8_t* bytes, std::size_t size)
      : bytes_(bytes),
        size_(size),
        first_((std::uint64_t{ReadBe32(bytes + kPackageHeaderSizeField)} + kBlockSize - 1) / kBlockSize * kBlockSize),
        shift_((bytes[kStfsBlockSeparationField] & 1) != 0 ? 0 : 1) {}

  bool Holds(std::uint64_t offset, std::uint64_t length) const { return offset <= size_ && length <= size_ - offset; }
  const std::uint8_t* At(std::uint64_t offset) const { return bytes_ + offset; }

  // Data block numbers skip the hash tables: a level-0 table before every 170 data blocks, the
  // first level-1 table after the first 170, and past 28,900 blocks the level-2 table and a
  // level-1 table before every further 28,900.
  std::uint64_t BlockOffset(std::uint64_t block) const {
    std::uint64_t n = (block + kBlocksPerLevel0) / kBlocksPerLevel0;
    if (block >= kBlocksPerLevel0) n += 1;
    if (block >= kBlocksPerLevel1) n += (block + kBlocksPerLevel1) / kBlocksPerLevel1;
    return ((n << shift_) + block) * kBlockSize + first_;
  }

  // The next block of the chain through `block`, from the first level-0 table that covers it;
  // none at the chain's end mark or when the entry is not in the package.
  std::optional<std::uint64_t> NextBlock(std::uint64_t block) const {
    const std::uint64_t tables = std::uint64_t{1} << shift_;
    std::uint64_t k = (block / kBlocksPerLevel0) * (kBlocksPerLevel0 + tables);
    if (block >= kBlocksPerLevel0) k += ((block / kBlocksPerLevel1) + 1) << shift_;
    if (block >= kBlocksPerLevel1) k += tables;
    const std::uint64_t entry = k * kBlockSize + first_ + (block % kBlocksPerLevel0) * kHashEntrySize;
    if (!Holds(entry, kHashEntrySize)) return std::nullopt;
    const std::uint32_t next = ReadBe24(At(entry + kNextBlockOffset));
    if (next == kEndOfChain) return std::nullopt;
    return next;
  }

  // Distinct blocks start at distinct multiples of 4 KiB inside the package, so a chain with more
  // steps than this visits a block twice: a loop in a damaged package, cut there.
  std::uint64_t LongestChain() const { return (size_ + kBlockSize - 1) / kBlockSize; }

 private:
  const std::uint8_t* bytes_;
  std::uint64_t size_;
  std::uint64_t first_;
  int shift_;
};

struct Entry {
  std::string_view name;  // points into the package
  std::uint8_t flags = 0;
  std::uint32_t first_block = 0;
  std::int32_t parent = kRootParent;  // position in the list of non-empty entries
  std::uint32_t size = 0;
};

Entry ReadEntry(const std::uint8_t* bytes) {
  Entry entry;
  entry.flags = bytes[kFlagsOffset];
  // The length field can say up to 63, the name field holds 40.
  const std::size_t length = std::min<std::size_t>(entry.flags & kNameLengthMask, kNameFieldSize);
  entry.name = std::string_view(reinterpret_cast<const char*>(bytes), length);
  entry.first_block = ReadLe24(bytes + kFirstBlockOffset);
  entry.parent = static_cast<std::int16_t>(ReadBe16(bytes + kParentOffset));
  entry.size = ReadBe32(bytes + kFileSizeOffset);
  return entry;
}

// The non-empty entries of the file table in table order, the order parent indexes count in.
// The table's blocks are chained through their hash entries.
std::vector<Entry> ReadFileTable(const Package& package) {
  std::vector<Entry> entries;
  const std::uint64_t count =
      std::min<std::uint64_t>(ReadLe16(package.At(kStfsFileTableBlockCountField)), package.LongestChain());
  std::optional<std::uint64_t> block = ReadLe24(package.At(kStfsFileTableBlockField));
  for (std::uint64_t i = 0; i < count && block; ++i) {
    const std::uint64_t offset = package.BlockOffset(*block);
    if (!package.Holds(offset, kBlockSize)) break;
    for (std::uint64_t e = 0; e < kEntriesPerBlock; ++e) {
      const std::uint8_t* bytes = package.At(offset + e * kEntrySize);
      if ((bytes[kFlagsOffset] & kNameLengthMask) != 0) entries.push_back(ReadEntry(bytes));
    }
    block = package.NextBlock(*block);
  }
  return entries;
}

// Whether the entry's full path (its parents' names and its own, joined with "/") is `wanted`.
// It is matched from the end, one parent at a time, so no path is built; a parent index outside
// the list stands for an empty path. A parent chain that has not reached the root after as many
// steps as there are entries loops, and its entry counts as not found.
bool FullPathIs(const std::vector<Entry>& entries, std::size_t index, std::string_view wanted) {
  for (std::size_t step = 0; step < entries.size(); ++step) {
    const Entry& entry = entries[index];
    if (!wanted.ends_with(entry.name)) return false;
    wanted.remove_suffix(entry.name.size());
    if (entry.parent == kRootParent) return wanted.empty();
    if (!wanted.ends_with('/')) return false;
    wanted.remove_suffix(1);
    if (entry.parent < 0 || static_cast<std::size_t>(entry.parent) >= entries.size()) return wanted.empty();
    index = static_cast<std::size_t>(entry.parent);
  }
  return false;
}

// The first file (never a directory) in table order whose full path is `wanted`.
const Entry* FindFile(const std::vector<Entry>& entries, std::string_view wanted) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if ((entries[i].flags & kDirectoryFlag) == 0 && FullPathIs(entries, i, wanted)) return &entries[i];
  }
  return nullptr;
}

// The file's bytes, a block at a time: the following block when the entry says its blocks are
// consecutive (hash entries are then not read), otherwise the next block of the hash chain.
std::optional<AlignedBuffer> CollectData(const Package& package, const Entry& file, std::string* error) {
  const std::uint64_t steps = package.LongestChain();
  AlignedBuffer data(static_cast<std::size_t>(std::min<std::uint64_t>(file.size, steps * kBlockSize)));
  std::uint64_t collected = 0;
  std::optional<std::uint64_t> block = file.first_block;
  for (std::uint64_t step = 0; step < steps && block && collected < file.size; ++step) {
    const std::uint64_t position = package.BlockOffset(*block);
    const std::uint64_t length = std::min(kBlockSize, file.size - collected);
    if (!package.Holds(position, length)) {
      SetError(error, kOutOfRange);
      return std::nullopt;
    }
    std::memcpy(data.data() + collected, package.At(position), static_cast<std::size_t>(length));
    collected += length;
    block = (file.flags & kConsecutiveFlag) != 0 ? std::optional<std::uint64_t>(*block + 1) : package.NextBlock(*block);
  }
  if (collected != file.size) {
    SetError(error, kTruncated);
    return std::nullopt;
  }
  return data;
}

// Title Update #2 is about 2.3 MB; a package past this is no title update, and reading it whole
// would only exhaust memory.
constexpr std::uint64_t kLargestPackage = 512u << 20;

// The whole package file; nothing when it cannot be read (or is no regular file), which then
// counts as too small, or when it is past the bound (`too_large`).
std::optional<AlignedBuffer> ReadWholeFile(const std::filesystem::path& path, bool& too_large) {
  const std::unique_ptr<ReadOnlyFile> file = OpenRegularFile(path);
  too_large = file && file->Size() > kLargestPackage;
  if (!file || too_large) return std::nullopt;
  AlignedBuffer bytes(static_cast<std::size_t>(file->Size()));
  if (!file->ReadAt(0, bytes.data(), bytes.size())) return std::nullopt;
  return bytes;
}

// The one place the destination is written: through the one writer of everything below the
// install folder, so never through a link in the destination's place, and only whole under its
// name (a run killed half-way leaves the destination as it was).
bool WriteDestination(const std::filesystem::path& destination, const char* bytes, std::size_t size) {
  DestinationWriter writer(destination.parent_path());
  return writer.CreateFolders({}).ok() &&
         writer.WriteWholeFile(destination.filename(), std::string_view(bytes, size)).ok();
}

}  // namespace

std::optional<AlignedBuffer> ReadStfsFile(const std::uint8_t* package, std::size_t size, std::string_view inner_path,
                                          std::string* error) {
  if (package == nullptr || size < kSmallestPackage) {
    SetError(error, kTooSmall);
    return std::nullopt;
  }
  const Package reader(package, size);
  const std::vector<Entry> entries = ReadFileTable(reader);
  const Entry* file = FindFile(entries, inner_path);
  if (file == nullptr) {
    SetError(error, NotFoundText(inner_path));
    return std::nullopt;
  }
  return CollectData(reader, *file, error);
}

bool ExtractStfsFile(const std::filesystem::path& package, const std::string& inner_path,
                     const std::filesystem::path& destination, std::string* error) {
  bool too_large = false;
  const std::optional<AlignedBuffer> bytes = ReadWholeFile(package, too_large);
  if (too_large) {
    SetError(error, kTooLarge);
    return false;
  }
  const auto* start = bytes ? reinterpret_cast<const std::uint8_t*>(bytes->data()) : nullptr;
  const std::optional<AlignedBuffer> file = ReadStfsFile(start, bytes ? bytes->size() : 0, inner_path, error);
  if (!file) return false;
  if (!WriteDestination(destination, file->data(), file->size())) {
    SetError(error, "Cannot write " + PathToUtf8(destination));
    return false;
  }
  return true;
}

}  // namespace launcher
