#include "launcher/tools/tar_reader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace launcher {
namespace {

constexpr std::size_t kBlock = 512;
// Header fields: offset and length.
constexpr std::size_t kNameAt = 0, kNameLength = 100;
constexpr std::size_t kModeAt = 100, kModeLength = 8;
constexpr std::size_t kSizeAt = 124, kSizeLength = 12;
constexpr std::size_t kChecksumAt = 148, kChecksumLength = 8;
constexpr std::size_t kTypeAt = 156;
constexpr std::size_t kLinkAt = 157, kLinkLength = 100;
constexpr std::size_t kMagicAt = 257;
constexpr std::size_t kPrefixAt = 345, kPrefixLength = 155;
// A pax header or a GNU long name larger than this is no name any file system takes.
constexpr std::uint64_t kMaxRecord = 1 << 20;

using Block = std::array<unsigned char, kBlock>;

std::string Text(const Block& block, std::size_t at, std::size_t length) {
  const auto* start = reinterpret_cast<const char*>(block.data() + at);
  return std::string(start, std::find(start, start + length, '\0'));
}

bool IsZero(const Block& block) {
  return std::all_of(block.begin(), block.end(), [](unsigned char byte) { return byte == 0; });
}

// A number field: octal digits, perhaps after spaces, ended by a space or NUL (or the field's end),
// with nothing but spaces and NULs after; or GNU's base-256, a first byte of 0x80 and the value
// big-endian in the rest. An empty field is none.
std::optional<std::uint64_t> Number(const Block& block, std::size_t at, std::size_t length) {
  const unsigned char* field = block.data() + at;
  if (field[0] == 0x80) {
    std::uint64_t value = 0;
    for (std::size_t i = 1; i < length; ++i) {
      if (value >> 56 != 0) return std::nullopt;  // more than 64 bits
      value = (value << 8) | field[i];
    }
    return value;
  }
  std::size_t i = 0;
  while (i < length && field[i] == ' ') ++i;
  std::uint64_t value = 0;
  bool digits = false;
  for (; i < length && field[i] >= '0' && field[i] <= '7'; ++i) {
    if (value >> 61 != 0) return std::nullopt;
    value = value * 8 + (field[i] - '0');
    digits = true;
  }
  for (; i < length; ++i) {
    if (field[i] != ' ' && field[i] != '\0') return std::nullopt;
  }
  if (!digits) return std::nullopt;
  return value;
}

// The checksum field holds the sum of the header's bytes with the field itself read as spaces;
// old tars summed them as signed chars, which both bsdtar and GNU tar still accept.
bool ChecksumMatches(const Block& block) {
  const std::optional<std::uint64_t> stored = Number(block, kChecksumAt, kChecksumLength);
  if (!stored) return false;
  std::int64_t unsigned_sum = 0;
  std::int64_t signed_sum = 0;
  for (std::size_t i = 0; i < kBlock; ++i) {
    const bool in_field = i >= kChecksumAt && i < kChecksumAt + kChecksumLength;
    const unsigned char byte = in_field ? ' ' : block[i];
    unsigned_sum += byte;
    signed_sum += static_cast<signed char>(byte);
  }
  return static_cast<std::int64_t>(*stored) == unsigned_sum || static_cast<std::int64_t>(*stored) == signed_sum;
}

// What the extended headers before an entry say about it.
struct Extended {
  std::optional<std::string> name;
  std::optional<std::string> link;
  std::optional<std::uint64_t> size;
  bool sparse = false;
};

std::optional<std::uint64_t> Decimal(std::string_view text) {
  if (text.empty() || text.size() > 19) return std::nullopt;  // 19 digits always fit in 64 bits
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

// pax records: "<length> <key>=<value>\n", the length counting the whole record. Keys other than
// the name, link target and size change nothing we write (times, owners) and are passed over.
bool ParsePax(std::string_view records, Extended& extended) {
  while (!records.empty()) {
    if (records.front() == '\0') {  // padding after the last record
      return std::all_of(records.begin(), records.end(), [](char c) { return c == '\0'; });
    }
    const std::size_t space = records.find(' ');
    if (space == std::string_view::npos) return false;
    const std::optional<std::uint64_t> length = Decimal(records.substr(0, space));
    if (!length || *length <= space + 1 || *length > records.size() || records[*length - 1] != '\n') return false;
    const std::string_view record = records.substr(space + 1, *length - space - 2);
    records.remove_prefix(*length);
    const std::size_t equals = record.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view key = record.substr(0, equals);
    const std::string_view value = record.substr(equals + 1);
    if (key == "path") {
      extended.name = std::string(value);
    } else if (key == "linkpath") {
      extended.link = std::string(value);
    } else if (key == "size") {
      extended.size = Decimal(value);
      if (!extended.size) return false;
    } else if (key.starts_with("GNU.sparse.")) {
      extended.sparse = true;
    }
  }
  return true;
}

std::string UstarName(const Block& block) {
  const std::string name = Text(block, kNameAt, kNameLength);
  // Only POSIX ustar ("ustar" NUL "00") has the prefix; GNU's "ustar  " keeps other fields there.
  const bool posix =
      std::string_view(reinterpret_cast<const char*>(block.data() + kMagicAt), 6) == std::string_view("ustar\0", 6);
  const std::string prefix = posix ? Text(block, kPrefixAt, kPrefixLength) : std::string();
  return prefix.empty() ? name : prefix + "/" + name;
}

TarEntryType TypeOf(char flag, const std::string& name, bool sparse) {
  if (sparse) return TarEntryType::Other;
  switch (flag) {
    case '0':
    case '7':  // contiguous file, a regular file everywhere
      return TarEntryType::File;
    case '\0':  // before ustar, a folder was a file whose name ends with a slash
      return name.ends_with('/') ? TarEntryType::Folder : TarEntryType::File;
    case '5':
      return TarEntryType::Folder;
    case '2':
      return TarEntryType::SymbolicLink;
    case '1':
      return TarEntryType::HardLink;
    default:
      return TarEntryType::Other;
  }
}

std::uint64_t PaddingOf(std::uint64_t size) { return (kBlock - size % kBlock) % kBlock; }

// A size whose data and padding can be counted without overflow (far more than any stream holds).
bool Addressable(std::uint64_t size) { return size <= (std::uint64_t{1} << 62); }

}  // namespace

bool TarReader::Skip(std::uint64_t bytes) {
  std::array<unsigned char, 64 * 1024> scratch;
  while (bytes > 0) {
    const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(bytes, scratch.size()));
    if (!ReadExactly(stream_, scratch.data(), piece)) return false;
    bytes -= piece;
  }
  return true;
}

bool TarReader::SkipRestOfEntry() {
  const bool skipped = Skip(data_left_ + padding_);
  data_left_ = 0;
  padding_ = 0;
  return skipped;
}

bool TarReader::ReadRecord(std::uint64_t size, std::string& record) {
  if (size > kMaxRecord) return false;
  record.assign(static_cast<std::size_t>(size), '\0');
  return ReadExactly(stream_, record.data(), record.size()) && Skip(PaddingOf(size));
}

TarNext TarReader::Next(TarEntry& entry) {
  if (finished_) return finished_next_;
  finished_ = true;
  finished_next_ = TarNext::Damaged;  // unless an entry or the end is found
  if (!SkipRestOfEntry()) return finished_next_;
  Extended extended;
  for (;;) {
    Block block;
    if (!ReadExactly(stream_, block.data(), block.size())) return finished_next_;
    if (IsZero(block)) return finished_next_ = TarNext::End;
    if (!ChecksumMatches(block)) return finished_next_;
    const std::optional<std::uint64_t> size = Number(block, kSizeAt, kSizeLength);
    if (!size || !Addressable(*size)) return finished_next_;
    const char flag = static_cast<char>(block[kTypeAt]);
    std::string record;
    if (flag == 'x' || flag == 'L' || flag == 'K') {
      if (!ReadRecord(*size, record)) return finished_next_;
      if (flag == 'x' && !ParsePax(record, extended)) return finished_next_;
      // GNU's records hold the name and a NUL.
      if (flag == 'L') extended.name = record.substr(0, record.find('\0'));
      if (flag == 'K') extended.link = record.substr(0, record.find('\0'));
      continue;
    }
    if (flag == 'g') {  // global pax defaults: times and owners only, in the archives we read
      if (!Skip(*size + PaddingOf(*size))) return finished_next_;
      continue;
    }
    entry = TarEntry();
    entry.name = extended.name.value_or(UstarName(block));
    entry.link = extended.link.value_or(Text(block, kLinkAt, kLinkLength));
    entry.type_flag = flag;
    entry.type = TypeOf(flag, entry.name, extended.sparse);
    entry.size = extended.size.value_or(*size);
    if (!Addressable(entry.size)) return finished_next_;
    entry.mode = static_cast<std::uint32_t>(Number(block, kModeAt, kModeLength).value_or(0) & 07777);
    if (entry.name.empty()) return finished_next_;
    data_left_ = entry.size;
    padding_ = PaddingOf(entry.size);
    finished_ = false;
    return TarNext::Entry;
  }
}

std::int64_t TarReader::ReadData(void* buffer, std::size_t length) {
  if (data_left_ == 0) return 0;
  const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(length, data_left_));
  const std::int64_t got = stream_.Read(buffer, wanted);
  if (got <= 0) {
    data_left_ = 0;
    finished_ = true;
    finished_next_ = TarNext::Damaged;
    return -1;
  }
  data_left_ -= static_cast<std::uint64_t>(got);
  return got;
}

}  // namespace launcher
