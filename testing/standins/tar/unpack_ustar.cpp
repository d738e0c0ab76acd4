/*
 * Walks the archive front to back, one 512-byte header at a time. UnpackUstar checks each block
 * and hands it to UnpackEntry, which reads the fields, has the name checked and copies the data.
 * The stream position is what ties them together: an entry must consume its data and padding
 * exactly, or the next read would not start at a header. The first error ends the walk, and
 * entries unpacked before it stay on disk.
 */
#include "testing/standins/tar/unpack_ustar.h"

#include <cstdint>
#include <optional>

#include "testing/standins/tar/copy_entry.h"
#include "testing/standins/tar/entry_target.h"

namespace standin {
namespace {

constexpr std::size_t kBlock = 512;
constexpr std::size_t kNameAt = 0, kNameSize = 100;
constexpr std::size_t kModeAt = 100, kModeSize = 8;
constexpr std::size_t kSizeAt = 124, kSizeSize = 12;
constexpr std::size_t kChecksumAt = 148, kChecksumSize = 8;
constexpr std::size_t kTypeAt = 156;
constexpr std::size_t kMagicAt = 257;
constexpr std::size_t kPrefixAt = 345, kPrefixSize = 155;

// A NUL-padded text field.
std::string_view Text(std::string_view block, std::size_t at, std::size_t size) {
  const std::string_view field = block.substr(at, size);
  // A field filled to its last byte has no NUL; find then gives npos and the whole field is the
  // text.
  return field.substr(0, field.find('\0'));
}

// An octal number field: optional leading spaces, digits, then NUL or space. The base-256 form
// (high bit set) is for sizes our archives never have.
std::optional<std::uint64_t> Octal(std::string_view block, std::size_t at, std::size_t size) {
  std::string_view field = block.substr(at, size);
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  // Cannot overflow: the longest field read here has 12 octal digits, which is 36 bits.
  std::uint64_t value = 0;
  std::size_t digits = 0;
  for (; digits < field.size() && field[digits] >= '0' && field[digits] <= '7'; ++digits) {
    value = value * 8 + static_cast<std::uint64_t>(field[digits] - '0');
  }
  // "0000644" followed by NUL gives 6*64 + 4*8 + 4 = 420. A field without digits, or with another
  // character after them, has no value.
  if (digits == 0 || (digits < field.size() && field[digits] != '\0' && field[digits] != ' ')) return std::nullopt;
  return value;
}

// The sum of the header's bytes with the checksum field counted as spaces.
bool ChecksumMatches(std::string_view block) {
  const std::optional<std::uint64_t> stored = Octal(block, kChecksumAt, kChecksumSize);
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < kBlock; ++i) {
    const bool in_field = i >= kChecksumAt && i < kChecksumAt + kChecksumSize;
    // The cast matters where char is signed: byte 0xC3 has to add 195, not -61.
    sum += in_field ? ' ' : static_cast<unsigned char>(block[i]);
  }
  return stored && *stored == sum;
}

std::string EntryName(std::string_view block) {
  const std::string_view prefix = Text(block, kPrefixAt, kPrefixSize);
  const std::string_view name = Text(block, kNameAt, kNameSize);
  // A long path is stored in two fields: prefix "a/b" and name "c.txt" give "a/b/c.txt".
  return prefix.empty() ? std::string(name) : std::string(prefix) + "/" + std::string(name);
}

void KeepExecutable(const std::filesystem::path& file, std::uint64_t mode) {
  // The mask is octal and picks the owner's execute bit: 0755 has it, 0644 does not.
  if ((mode & 0100) == 0) return;
  std::error_code ignored;
  std::filesystem::permissions(file, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add, ignored);
}

// One entry whose header is `block`; the data follows in `in`.
std::string UnpackEntry(std::string_view block, std::istream& in, const std::filesystem::path& dest) {
  const std::string name = EntryName(block);
  const std::optional<std::uint64_t> size = Octal(block, kSizeAt, kSizeSize);
  const std::optional<std::uint64_t> mode = Octal(block, kModeAt, kModeSize);
  if (!size || !mode) return "damaged header of \"" + name + "\"";
  std::filesystem::path target;
  std::string error;
  if (!EntryTarget(dest, name, target, error)) return error;
  const char type = block[kTypeAt];
  // A folder takes nothing from the stream, so the block after its header is read as the next
  // header.
  if (type == '5') {
    std::error_code failed;
    std::filesystem::create_directories(target, failed);
    return failed ? "cannot create the folder \"" + name + "\"" : std::string();
  }
  // A NUL type is the older way to mark a regular file.
  if (type != '0' && type != '\0') return "\"" + name + "\" has the entry type '" + type + "', which is not unpacked";
  // CopyEntry asks for it, but ustar stores no checksum of the data to compare it with.
  std::uint32_t crc = 0;
  error = CopyEntry(in, *size, target, crc);
  if (!error.empty()) return error;
  KeepExecutable(target, *mode);
  // 700 bytes leave 188 in the last block, so 324 are skipped. The outer remainder turns 512 into
  // 0 when the size is an exact multiple.
  const std::uint64_t padding = (kBlock - *size % kBlock) % kBlock;
  in.ignore(static_cast<std::streamsize>(padding));
  if (static_cast<std::uint64_t>(in.gcount()) != padding) return "the archive ends inside an entry";
  return {};
}

}  // namespace

// The size test comes first because substr throws when its start lies past the end.
bool IsUstarHeader(std::string_view block) { return block.size() >= kBlock && block.substr(kMagicAt, 5) == "ustar"; }

std::string UnpackUstar(std::istream& in, const std::filesystem::path& dest) {
  std::string block(kBlock, '\0');
  while (true) {
    if (!in.read(block.data(), kBlock)) return "the archive ends before its end marker";
    // One zero block is enough to finish; what follows it is not read.
    if (block.find_first_not_of('\0') == std::string::npos) return {};
    if (!IsUstarHeader(block) || !ChecksumMatches(block)) return "damaged header (the checksum does not match)";
    const std::string error = UnpackEntry(block, in, dest);
    if (!error.empty()) return error;
  }
}

}  // namespace standin
