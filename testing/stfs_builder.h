// Writes Xbox 360 packages (STFS) for tests.
//
// BuildStfsHeader: the header fields the launcher identifies a package by: magic, content type
// (0x344), media ID (0x354), title ID (0x360) and the first display name (0x411, UTF-16
// big-endian), padded with zeros to a given size.
//
// StfsPackage: a whole package: that header with the header size (0x340) and the volume
// descriptor's block separation, file table block count and first block (0x37B, 0x37C, 0x37E);
// hash tables where the block numbering puts them, for one or two tables per level; the file
// table (64 entries of 64 bytes per block, its blocks chained through hash entries); and the data
// blocks, consecutive or chained in any order. Damage is asked for explicitly: next-block fields
// written over the chains, size and first-block fields that do not match the data, a cut file.
#ifndef ORVANE_TESTING_STFS_BUILDER_H
#define ORVANE_TESTING_STFS_BUILDER_H

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct StfsSpec {
  std::string magic = "CON ";
  std::uint32_t content_type = 0x00000002;
  std::uint32_t media_id = 0x5A3C9E17;
  std::uint32_t title_id = 0x4B530E29;
  // Every unit is written: past the 64th they run into the next language's name at 0x491, as a
  // test of the reader's 64-unit limit needs.
  std::u16string display_name;
  std::size_t total_size = 0x1000;
};

std::string BuildStfsHeader(const StfsSpec& spec);

inline constexpr std::uint64_t kStfsBlockSize = 0x1000;
inline constexpr std::uint16_t kStfsRoot = 0xFFFF;
inline constexpr std::uint32_t kStfsEndOfChain = 0xFFFFFF;

struct StfsEntry {
  std::string name{};                // the first 40 bytes go into the name field, the length into the flags
  std::uint16_t parent = kStfsRoot;  // as written: a position among the non-empty entries
  bool directory = false;
  bool consecutive = false;  // the flag; the hash entries chain the blocks either way, as the console writes them
  std::string data{};        // a file's bytes, 4 KiB per block
  std::vector<std::uint32_t> blocks{};         // the data's blocks in order; empty: the lowest free run
  std::optional<std::uint32_t> size{};         // the size field, when it must differ from data.size()
  std::optional<std::uint32_t> first_block{};  // the first-block field, when it must differ from blocks[0]
};

struct StfsPackageSpec {
  StfsSpec header;                                     // its total_size is not used
  bool one_hash_table = false;                         // block separation bit 0: one hash table per level (shift 0)
  std::uint32_t header_size = 0x971A;                  // the first hash table starts at this, rounded up to 4 KiB
  std::vector<StfsEntry> entries;                      // an entry with an empty name is an empty slot
  std::vector<std::uint32_t> table_blocks;             // the file table's blocks; empty: the lowest free ones
  std::optional<std::uint16_t> table_block_count;      // the header's count, when it must differ
  std::map<std::uint32_t, std::uint32_t> next_blocks;  // block -> next-block field, written over the chains
  std::optional<std::uint64_t> size;                   // the file's length; default: the end of the last block written
};

// Where a data block lies and where its entry in the first level-0 hash table covering it lies
// (byte offsets in the package).
struct StfsBlockPlace {
  std::uint64_t data;
  std::uint64_t hash_entry;
};

// Found by laying the package out block by block from the start, tables before the data they
// cover: a level-0 table before every 170 data blocks, the first level-1 table after the first
// 170, and from block 28,900 the level-2 table and a level-1 table before every 28,900 blocks;
// each table takes two blocks when a level has two.
StfsBlockPlace PlaceStfsBlock(std::uint32_t block, bool one_hash_table, std::uint32_t header_size);

// `size` bytes that differ from block to block and from seed to seed, so that a block read from
// the wrong place, or another file's block, shows.
std::string StfsPattern(std::size_t size, unsigned seed);

// `count` files without data named stem0, stem1, ..., to fill file table blocks.
std::vector<StfsEntry> StfsEmptyFiles(const std::string& stem, int count);

class StfsPackage {
 public:
  explicit StfsPackage(const StfsPackageSpec& spec);

  std::uint64_t size() const { return size_; }
  const std::vector<std::uint32_t>& table_blocks() const { return table_blocks_; }
  const std::vector<std::uint32_t>& blocks_of(std::size_t entry) const { return entry_blocks_.at(entry); }

  // The whole package in memory (keep those small).
  std::string Bytes() const;
  // The package as a file; only what was written reaches the disk, the rest are holes, so a
  // package past 28,900 blocks costs little.
  void Write(const std::filesystem::path& file) const;

 private:
  void Allocate(const StfsPackageSpec& spec);
  void PlaceHeader(const StfsPackageSpec& spec);
  void PlaceFileTable(const StfsPackageSpec& spec);
  void PlaceData(const StfsPackageSpec& spec);
  void PlaceChain(const std::vector<std::uint32_t>& blocks);
  void Put(std::uint64_t offset, std::string bytes);

  bool one_hash_table_;
  std::uint32_t header_size_;
  std::vector<std::uint32_t> table_blocks_;
  std::vector<std::vector<std::uint32_t>> entry_blocks_;
  std::vector<std::pair<std::uint64_t, std::string>> pieces_;  // later pieces win where they overlap
  std::uint64_t size_ = 0;
};

}  // namespace testing_support

#endif
