/*
 * Finds the end record in the archive's last 22 bytes, walks the central directory it points to,
 * and follows each central header to its local header and data. Stored bytes are copied and
 * deflated ones go through Inflate, then both must match the central CRC-32. The first mismatch
 * ends the read with nullopt, dropping the entries already collected.
 */
#include "testing/zip_entries.h"

#include <zlib.h>

#include <string_view>

#include "testing/temp_dir.h"

namespace testing_support {
namespace {

// Zip numbers are little-endian, so the loop starts at the highest byte: 50 4B 05 06 reads as
// 0x06054B50. Callers must check the range first, and `width` may be at most 4.
std::uint32_t Le(std::string_view bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = width; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

bool Inflate(std::string_view packed, std::size_t size, std::string& out) {
  z_stream stream{};
  // Negative window bits select raw deflate, because zip data carries no zlib header or trailer.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
  out.assign(size, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&stream, Z_FINISH);
  // The stream must end, fill exactly `size` bytes and use up its input, so neither a short entry
  // nor trailing bytes pass.
  const bool whole = result == Z_STREAM_END && stream.total_out == size && stream.avail_in == 0;
  inflateEnd(&stream);
  return whole;
}

}  // namespace

std::optional<std::vector<ZipEntry>> ReadZipEntries(const std::filesystem::path& archive, std::string& problem) {
  const std::string file = ReadFile(archive);
  const std::string_view zip = file;
  // An end record without a comment is 22 bytes long, so its signature must sit exactly there.
  if (zip.size() < 22 || Le(zip, zip.size() - 22, 4) != 0x06054B50) {
    problem = "no end record at the end";
    return std::nullopt;
  }
  const std::size_t end = zip.size() - 22;
  const std::size_t count = Le(zip, end + 10, 2);
  std::size_t at = Le(zip, end + 16, 4);
  // Offset plus size must land on the end record: 100 + 60 requires it at 160.
  if (at + Le(zip, end + 12, 4) != end) {
    problem = "the directory does not reach the end record";
    return std::nullopt;
  }
  std::vector<ZipEntry> entries;
  for (std::size_t i = 0; i < count; ++i) {
    if (at + 46 > end || Le(zip, at, 4) != 0x02014B50) {
      problem = "central header " + std::to_string(i) + " is damaged";
      return std::nullopt;
    }
    ZipEntry entry;
    entry.method = static_cast<std::uint16_t>(Le(zip, at + 10, 2));
    const std::uint32_t crc = Le(zip, at + 16, 4);
    const std::size_t packed = Le(zip, at + 20, 4), size = Le(zip, at + 24, 4);
    const std::size_t name_length = Le(zip, at + 28, 2);
    const std::size_t local = Le(zip, at + 42, 4);
    entry.name = std::string(zip.substr(at + 46, name_length));
    // Steps over the variable name, extra field and comment, before anything else can reuse `at`
    // for this entry.
    at += 46 + name_length + Le(zip, at + 30, 2) + Le(zip, at + 32, 2);
    if (local + 30 > end || Le(zip, local, 4) != 0x04034B50 || Le(zip, local + 14, 4) != crc ||
        zip.substr(local + 30, Le(zip, local + 26, 2)) != entry.name) {
      problem = entry.name + ": its local header does not match its central one";
      return std::nullopt;
    }
    // The local header has its own extra field length, which may differ from the central one.
    const std::size_t data = local + 30 + Le(zip, local + 26, 2) + Le(zip, local + 28, 2);
    if (data + packed > end) {
      problem = entry.name + ": its data runs past the directory";
      return std::nullopt;
    }
    const std::string_view bytes = zip.substr(data, packed);
    // The comma expression copies stored bytes first and then compares the sizes. Any other method
    // counts as unreadable.
    const bool read = entry.method == 0   ? (entry.bytes = std::string(bytes), packed == size)
                      : entry.method == 8 ? Inflate(bytes, size, entry.bytes)
                                          : false;
    if (!read ||
        crc32(0, reinterpret_cast<const Bytef*>(entry.bytes.data()), static_cast<uInt>(entry.bytes.size())) != crc) {
      problem = entry.name + ": its bytes do not inflate to its size and CRC-32";
      return std::nullopt;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace testing_support
