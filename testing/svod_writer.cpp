/*
 * Spreads an address space over the data files of a package. Write turns an address into a data
 * position, cuts the bytes into runs that stop before the next hash block, and seeks to each run's
 * place; Stream opens the data files and WriteHashBlock fills in the hash blocks as they are
 * needed. Finish closes the data files and then writes the package header. The destructor calls
 * Finish too but swallows its exceptions, so a caller that wants to hear of a failed write must
 * call it directly.
 */
#include "testing/svod_writer.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace testing_support {
namespace {

constexpr std::uint64_t kBlock = 0x1000;
// 41412 is 203 x 204, so a full data file ends exactly at the end of a group.
constexpr std::uint64_t kFileSpan = 41412 * kBlock;
constexpr std::uint64_t kDataPerGroup = 204;
constexpr std::uint64_t kGroupBytes = 205 * kBlock;

void PutBe32(std::string& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

}  // namespace

std::string GodPackageHeader(SvodLayout layout, std::size_t size, std::uint32_t block_offset) {
  std::string header(size, '\0');
  header.replace(0, 4, "LIVE");
  PutBe32(header, 0x344, 0x00007000);
  PutBe32(header, 0x354, 0x5A3C9E17);
  PutBe32(header, 0x360, 0x4B530E29);
  const std::string name = "Ravenfall II";
  // The name is UTF-16 with the high byte first, so each ASCII letter goes into the second byte of
  // its pair.
  for (std::size_t i = 0; i < name.size(); ++i) header[0x411 + 2 * i + 1] = name[i];
  if (layout == SvodLayout::kEnhanced) {
    header[0x391] = static_cast<char>(0x40);
    // The offset is stored low byte first in three bytes, unlike the big-endian fields above: 17
    // becomes 11 00 00.
    header[0x395] = static_cast<char>(block_offset & 0xFF);
    header[0x396] = static_cast<char>((block_offset >> 8) & 0xFF);
    header[0x397] = static_cast<char>((block_offset >> 16) & 0xFF);
  }
  return header;
}

SvodWriter::SvodWriter(std::filesystem::path package, SvodLayout layout, std::uint32_t block_offset)
    : package_(std::move(package)), layout_(layout), block_offset_(block_offset) {
  // Zero would make the subtraction in DataStart wrap around.
  if (layout_ == SvodLayout::kEnhanced && block_offset_ == 0) throw std::invalid_argument("block offset 0");
  // This also creates the folder the package file itself goes into, which Finish relies on.
  std::filesystem::create_directories(DataFolder());
}

std::uint64_t SvodWriter::DataStart() const {
  return layout_ == SvodLayout::kEnhanced ? (std::uint64_t{block_offset_} - 1) * kBlock : 0;
}

SvodWriter::~SvodWriter() {
  try {
    Finish();
  } catch (...) {
  }
}

std::filesystem::path SvodWriter::DataFolder() const {
  std::filesystem::path folder = package_;
  // Appends to the file name; the / operator would make a folder inside the package path instead.
  folder += ".data";
  return folder;
}

std::filesystem::path SvodWriter::DataFile(std::size_t index) const {
  char name[16];
  std::snprintf(name, sizeof name, "Data%04u", static_cast<unsigned>(index));
  return DataFolder() / name;
}

std::uint64_t SvodWriter::FileOf(std::uint64_t data_position) { return data_position / kFileSpan; }

std::uint64_t SvodWriter::PositionOf(std::uint64_t data_position) {
  const std::uint64_t in_file = data_position % kFileSpan;
  const std::uint64_t block = in_file / kBlock;
  // 0x2000 skips the leading hash block and the first group's own. Data block 203 lands at 0xCD000
  // and block 204 at 0xCF000, because the second group's hash block sits at 0xCE000 between them.
  return 0x2000 + (block / kDataPerGroup) * kGroupBytes + (block % kDataPerGroup) * kBlock + in_file % kBlock;
}

std::ofstream& SvodWriter::Stream(std::size_t index) {
  // Files are opened in order without gaps, so that the index in files_ is also the number in the
  // file name.
  while (files_.size() <= index) {
    const std::size_t next = files_.size();
    files_.push_back(std::make_unique<std::ofstream>(DataFile(next), std::ios::binary | std::ios::trunc));
    WriteHashBlock(next, 0);  // the leading hash block
  }
  return *files_[index];
}

void SvodWriter::WriteHashBlock(std::size_t file, std::uint64_t position) {
  // Many runs can fall in one group; the set lets its hash block be written just once.
  if (!hash_blocks_.insert({file, position}).second) return;
  const std::string block(kBlock, 'H');
  std::ofstream& out = *files_[file];
  out.seekp(static_cast<std::streamoff>(position));
  out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

void SvodWriter::Write(std::uint64_t address, const char* data, std::size_t length) {
  const std::uint64_t start = DataStart();
  if (address + length <= start) return;
  if (address < start) {
    // A piece that straddles the start loses its head: with the start at 0x10000, 0x1800 bytes at
    // 0xF000 leave 0x800 bytes for data position 0.
    const std::size_t drop = static_cast<std::size_t>(start - address);
    data += drop;
    length -= drop;
    address = start;
  }
  // From here on, address is a data position.
  address -= start;
  while (length > 0) {
    const std::size_t file = static_cast<std::size_t>(FileOf(address));
    const std::uint64_t position = PositionOf(address);
    // Up to the next hash block: the rest of this group's data blocks are contiguous.
    const std::uint64_t in_group = address % kFileSpan / kBlock % kDataPerGroup;
    // At data position 0xCB800, in the group's last block, this is 0x1000 - 0x800 = 0x800 bytes. A
    // run cannot cross into the next file either, as files end on a group boundary.
    const std::uint64_t run = (kDataPerGroup - in_group) * kBlock - address % kBlock;
    const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(run, length));
    std::ofstream& out = Stream(file);
    const std::uint64_t group_start = 0x1000 + (address % kFileSpan / kBlock / kDataPerGroup) * kGroupBytes;
    // Must come before the seek below, because it moves the same stream's position.
    WriteHashBlock(file, group_start);
    out.seekp(static_cast<std::streamoff>(position));
    out.write(data, static_cast<std::streamsize>(part));
    address += part;
    data += part;
    length -= part;
  }
}

Sink SvodWriter::AsSink() {
  // The sink holds a pointer to this writer and must not be called after the writer is gone.
  return [this](std::uint64_t address, const char* data, std::size_t length) { Write(address, data, length); };
}

void SvodWriter::Finish() {
  if (finished_) return;
  // Set before the work, so that after an exception the destructor's call does not try again.
  finished_ = true;
  for (auto& file : files_) {
    file->close();
    if (!*file) throw std::runtime_error("could not write a data file of " + package_.string());
  }
  std::ofstream header(package_, std::ios::binary | std::ios::trunc);
  const std::string bytes = GodPackageHeader(layout_, 0xB000, block_offset_);
  header.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!header) throw std::runtime_error("could not write " + package_.string());
}

void WriteGodPackage(const XdvdfsWriter& writer, const std::filesystem::path& package, SvodLayout layout,
                     std::uint32_t block_offset) {
  SvodWriter svod(package, layout, block_offset);
  writer.Emit(svod.AsSink());
  svod.Finish();
}

}  // namespace testing_support
