/*
 * Turns a package description into a list of byte pieces, each with its offset, and lays them over
 * zeros to make the package. The constructor first settles which block numbers the file table and
 * each entry use, because the header, the file table and the chains all store those numbers.
 * PlaceStfsBlock then converts block numbers to offsets for everything but the header. Pieces are
 * applied in the order they were queued, so the damage a spec asks for is queued last. Bytes and
 * Write both replay the same list, in memory or into a sparse file.
 */
#include "testing/stfs_builder.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

#include "testing/byte_writer.h"

namespace testing_support {
namespace {

constexpr std::size_t kHeaderBytes = 0x500;     // what identification reads; the volume descriptor is inside
constexpr std::uint32_t kGroup = 170;           // data blocks under one level-0 table
constexpr std::uint32_t kLevel1Group = 28'900;  // data blocks under one level-1 table
constexpr std::size_t kEntrySize = 64;
constexpr std::size_t kEntriesPerBlock = 64;
constexpr std::uint64_t kNextBlockField = 21;  // in a hash entry, after 20 bytes of hash and a status byte

// Rounds up: 5000 bytes take 2 blocks, 0 bytes take none.
std::size_t BlocksFor(std::size_t bytes) { return (bytes + kStfsBlockSize - 1) / kStfsBlockSize; }

std::string TableEntry(const StfsEntry& entry, std::uint32_t first_block) {
  std::string bytes(kEntrySize, '\0');
  PutBytes(bytes, 0x00, entry.name.substr(0, 40));
  // The length shares its byte with the two flags, so it is held to the low six bits. A 100-byte
  // name stores 40 bytes and the length 63; the directory "media" gives 0x85.
  const std::size_t length = std::min<std::size_t>(entry.name.size(), 0x3F);
  bytes[0x28] = static_cast<char>(length | (entry.consecutive ? 0x40 : 0) | (entry.directory ? 0x80 : 0));
  // The block number is little-endian, while the parent and size after it are big-endian.
  PutLe24(bytes, 0x2F, first_block);
  PutBe16(bytes, 0x32, entry.parent);
  PutBe32(bytes, 0x34, entry.size.value_or(static_cast<std::uint32_t>(entry.data.size())));
  return bytes;
}

// Hash entries carry a made-up hash and the "in use" status: only the next-block field is
// meant to be read, and a reader that looks elsewhere reads these bytes.
std::string HashEntry(std::uint32_t next) {
  std::string entry(24, '\xA5');
  entry[20] = '\x80';
  PutBe24(entry, kNextBlockField, next);
  return entry;
}

// Hands out the lowest run of block numbers no one has claimed.
class BlockAllocator {
 public:
  void Claim(std::uint32_t block) { used_.insert(block); }

  // Claims what it returns, so later runs cannot overlap it. A count of 0 gives an empty run and
  // claims nothing.
  std::vector<std::uint32_t> Run(std::size_t count) {
    std::uint32_t start = 0;
    for (;;) {
      std::uint32_t free = 0;
      while (free < count && used_.count(start + free) == 0) ++free;
      if (free == count) break;
      // No run containing the used block start + free can work, so the search resumes just past
      // it. With 1 and 3 used and a count of 2, start goes 0, 2, 4 and the run is 4, 5.
      start += free + 1;
    }
    std::vector<std::uint32_t> run;
    for (std::uint32_t i = 0; i < count; ++i) {
      run.push_back(start + i);
      used_.insert(start + i);
    }
    return run;
  }

 private:
  std::set<std::uint32_t> used_;
};

}  // namespace

std::string BuildStfsHeader(const StfsSpec& spec) {
  std::string bytes(spec.total_size, '\0');
  PutBytes(bytes, 0x000, spec.magic);
  PutBe32(bytes, 0x344, spec.content_type);
  PutBe32(bytes, 0x354, spec.media_id);
  PutBe32(bytes, 0x360, spec.title_id);
  for (std::size_t i = 0; i < spec.display_name.size(); ++i) PutBe16(bytes, 0x411 + 2 * i, spec.display_name[i]);
  return bytes;
}

std::string StfsPattern(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  // The low byte of i * 31 repeats every 256 bytes and so would be the same in each 4 KiB block;
  // the i >> 12 term shifts it by 101 per block. With seed 1, block 0 starts with 18 and block 1
  // with 119.
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<char>((i * 31 + (i >> 12) * 101 + seed * 17 + 1) & 0xFF);
  return bytes;
}

// The count must not be negative: the cast would turn it into a huge size.
std::vector<StfsEntry> StfsEmptyFiles(const std::string& stem, int count) {
  std::vector<StfsEntry> entries(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    entries[i].name = stem;
    entries[i].name += std::to_string(i);
  }
  return entries;
}

// Walks every block from 0 up to the one asked for, so the cost grows with the block number.
StfsBlockPlace PlaceStfsBlock(std::uint32_t block, bool one_hash_table, std::uint32_t header_size) {
  // Widened to 64 bits before rounding up, so a header size near the 32-bit limit does not wrap.
  // 0x971A becomes 0xA000.
  const std::uint64_t first = (std::uint64_t{header_size} + kStfsBlockSize - 1) / kStfsBlockSize * kStfsBlockSize;
  const std::uint64_t table = one_hash_table ? 1 : 2;  // blocks per hash table
  std::uint64_t position = 0;                          // in blocks from `first`
  std::uint64_t level0 = 0;                            // where the current group's level-0 table is
  for (std::uint32_t b = 0;; ++b) {
    // 28,900 is 170 x 170, so each level-1 boundary is also a group start and can be handled in
    // here. At block 28,900 with one table per level, position goes from 29,071 past the level-2,
    // level-1 and level-0 tables to 29,074.
    if (b % kGroup == 0) {
      if (b == kGroup) position += table;        // the first level-1 table, after the first group
      if (b == kLevel1Group) position += table;  // the level-2 table
      if (b >= kLevel1Group && b % kLevel1Group == 0) position += table;  // the level-1 table of these groups
      level0 = position;
      position += table;
    }
    // level0 is the first block of the table, so with two tables per level the entry is in the
    // first of the pair. A full group needs 170 x 24 = 4080 bytes, which fits one block.
    if (b == block) return {first + position * kStfsBlockSize, first + level0 * kStfsBlockSize + (b % kGroup) * 24};
    ++position;
  }
}

StfsPackage::StfsPackage(const StfsPackageSpec& spec)
    : one_hash_table_(spec.one_hash_table), header_size_(spec.header_size) {
  Allocate(spec);
  PlaceHeader(spec);
  PlaceFileTable(spec);
  PlaceData(spec);
  // Runs after the chains are queued so that these fields win. Only the three next-block bytes are
  // replaced; the hash and status bytes of a chained block stay.
  for (const auto& [block, next] : spec.next_blocks) {
    std::string field(3, '\0');
    PutBe24(field, 0, next);
    Put(PlaceStfsBlock(block, one_hash_table_, header_size_).hash_entry + kNextBlockField, field);
  }
  // Last, because placing the table and data raises size_ to the end of each block.
  if (spec.size) size_ = *spec.size;
}

void StfsPackage::Allocate(const StfsPackageSpec& spec) {
  // Every block named in the spec is claimed before the first run is handed out; otherwise an
  // automatic run could take a block that a later entry names.
  BlockAllocator allocator;
  for (const std::uint32_t block : spec.table_blocks) allocator.Claim(block);
  for (const StfsEntry& entry : spec.entries) {
    for (const std::uint32_t block : entry.blocks) allocator.Claim(block);
  }
  // At least one block even without entries, so the header has a first table block to store. 65
  // entries need 2.
  const std::size_t table_count =
      std::max<std::size_t>(1, (spec.entries.size() + kEntriesPerBlock - 1) / kEntriesPerBlock);
  if (!spec.table_blocks.empty() && spec.table_blocks.size() < table_count) {
    throw std::logic_error("the file table needs more blocks than were given");
  }
  table_blocks_ = spec.table_blocks.empty() ? allocator.Run(table_count) : spec.table_blocks;
  for (const StfsEntry& entry : spec.entries) {
    const std::size_t needed = BlocksFor(entry.data.size());
    if (!entry.blocks.empty() && entry.blocks.size() < needed) {
      throw std::logic_error("the data of " + entry.name + " needs more blocks than were given");
    }
    // Pushed for every entry, with an empty list for one without data, so that indexes match
    // spec.entries.
    entry_blocks_.push_back(entry.blocks.empty() ? allocator.Run(needed) : entry.blocks);
  }
}

void StfsPackage::PlaceHeader(const StfsPackageSpec& spec) {
  StfsSpec identity = spec.header;
  identity.total_size = kHeaderBytes;
  std::string header = BuildStfsHeader(identity);
  PutBe32(header, 0x340, spec.header_size);
  header[0x379] = 0x24;  // the volume descriptor's own size
  header[0x37B] = spec.one_hash_table ? 1 : 0;
  PutLe16(header, 0x37C, spec.table_block_count.value_or(static_cast<std::uint16_t>(table_blocks_.size())));
  PutLe24(header, 0x37E, table_blocks_.front());
  Put(0, std::move(header));
}

void StfsPackage::PlaceFileTable(const StfsPackageSpec& spec) {
  // Slots past the last entry stay zero, which is a name length of 0, an empty slot.
  for (std::size_t t = 0; t < table_blocks_.size(); ++t) {
    std::string block(kStfsBlockSize, '\0');
    for (std::size_t i = t * kEntriesPerBlock; i < spec.entries.size() && i < (t + 1) * kEntriesPerBlock; ++i) {
      const StfsEntry& entry = spec.entries[i];
      const std::uint32_t first = entry.first_block.value_or(entry_blocks_[i].empty() ? 0 : entry_blocks_[i][0]);
      // The slot is counted within the block: entry 64 goes to offset 0 of the second table block.
      PutBytes(block, (i % kEntriesPerBlock) * kEntrySize, TableEntry(entry, first));
    }
    const std::uint64_t offset = PlaceStfsBlock(table_blocks_[t], one_hash_table_, header_size_).data;
    Put(offset, std::move(block));
    size_ = std::max(size_, offset + kStfsBlockSize);
  }
  PlaceChain(table_blocks_);
}

void StfsPackage::PlaceData(const StfsPackageSpec& spec) {
  for (std::size_t i = 0; i < spec.entries.size(); ++i) {
    const std::string& data = spec.entries[i].data;
    const std::vector<std::uint32_t>& blocks = entry_blocks_[i];
    for (std::size_t n = 0; n < blocks.size(); ++n) {
      const std::uint64_t offset = PlaceStfsBlock(blocks[n], one_hash_table_, header_size_).data;
      // Blocks given beyond the data get no bytes and read as zeros, yet still count toward the
      // size and the chain. 5000 bytes split into 4096 and 904.
      if (n * kStfsBlockSize < data.size()) Put(offset, data.substr(n * kStfsBlockSize, kStfsBlockSize));
      size_ = std::max(size_, offset + kStfsBlockSize);
    }
    PlaceChain(blocks);
  }
}

// For blocks 3, 1 the entry of block 3 points to 1 and that of block 1 holds the end mark. An
// empty list writes nothing.
void StfsPackage::PlaceChain(const std::vector<std::uint32_t>& blocks) {
  for (std::size_t n = 0; n < blocks.size(); ++n) {
    const std::uint32_t next = n + 1 < blocks.size() ? blocks[n + 1] : kStfsEndOfChain;
    Put(PlaceStfsBlock(blocks[n], one_hash_table_, header_size_).hash_entry, HashEntry(next));
  }
}

void StfsPackage::Put(std::uint64_t offset, std::string bytes) { pieces_.emplace_back(offset, std::move(bytes)); }

std::string StfsPackage::Bytes() const {
  std::string package(static_cast<std::size_t>(size_), '\0');
  for (const auto& [offset, bytes] : pieces_) PutBytes(package, offset, bytes);
  return package;
}

void StfsPackage::Write(const std::filesystem::path& file) const {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // One byte at the last position gives the file its full length, and the gaps are never written.
  // With size 0, size_ - 1 would wrap around.
  if (size_ > 0) {
    out.seekp(static_cast<std::streamoff>(size_ - 1));
    out.put('\0');
  }
  for (const auto& [offset, bytes] : pieces_) {
    // A size set smaller than the content cuts the file: pieces past the end are dropped and one
    // that crosses it is shortened, so no write makes the file longer again.
    if (offset >= size_) continue;
    const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), size_ - offset));
    out.seekp(static_cast<std::streamoff>(offset));
    out.write(bytes.data(), static_cast<std::streamsize>(length));
  }
  // A failed open, seek or write leaves the stream in a failed state, so one check here covers the
  // steps above.
  if (!out) throw std::runtime_error("could not write " + file.string());
}

}  // namespace testing_support
