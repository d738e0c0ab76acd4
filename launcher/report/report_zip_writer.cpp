/*
 * Writes a zip archive front to back through a sink, without going back to patch anything. Add
 * checks and packs an entry, sends its header, name and data, and remembers where the header
 * began; Finish turns the remembered entries into the central directory, so it belongs once, after
 * the last Add. written_ counts the bytes handed to the sink and supplies the offsets. Once
 * failed_ is set, later calls return false and send nothing more.
 */
#include "launcher/report/report_zip_writer.h"

#include <zlib.h>

#include <limits>

#include "launcher/platform/utf8.h"

namespace launcher {
namespace {

constexpr std::uint32_t kLocalSignature = 0x04034B50;
constexpr std::uint32_t kCentralSignature = 0x02014B50;
constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::uint16_t kStored = 0, kDeflated = 8;
constexpr std::uint16_t kVersionNeeded = 20;    // 2.0: deflate
constexpr std::uint16_t kVersionMadeBy = 20;    // 2.0, MS-DOS attributes (plain files)
constexpr std::uint16_t kUtf8Names = 1u << 11;  // general purpose flag bit 11
constexpr std::uint64_t kMax32 = 0xFFFFFFFFu;
// One entry's bytes: far more than a report holds, and well inside what zlib's 32-bit counts and
// deflateBound can take on every platform.
constexpr std::size_t kMaxEntryBytes = std::size_t{1} << 30;
// The end record counts entries in 16 bits.
constexpr std::size_t kMaxEntries = 0xFFFF;

// Zip numbers are little-endian; shifting bytes out gives that order on any machine.
void Le16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// Low half first: 0x04034B50 goes out as 50 4B 03 04, which begins with the letters "PK".
void Le32(std::string& out, std::uint32_t value) {
  Le16(out, value & 0xFFFF);
  Le16(out, value >> 16);
}

// Raw deflate (no zlib or gzip wrapper), as zip's method 8 holds it; false when zlib fails.
bool Deflate(std::string_view bytes, std::string& out) {
  z_stream stream{};
  // The negative window size is what makes zlib leave out its own header and checksum.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  out.resize(deflateBound(&stream, static_cast<uLong>(bytes.size())));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);  // the bound fits the whole output in one call
  // Cuts the buffer from the bound to the bytes produced. The result is judged only after
  // deflateEnd, so the stream is freed on failure too.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return result == Z_STREAM_END;
}

// The fields local and central headers share, from "version needed" to the name's length.
std::string SharedFields(std::uint16_t method, DosTime time, std::uint32_t crc, std::uint32_t packed,
                         std::uint32_t size, std::size_t name_length) {
  std::string fields;
  Le16(fields, kVersionNeeded);
  Le16(fields, kUtf8Names);
  Le16(fields, method);
  Le16(fields, time.time);
  Le16(fields, time.date);
  Le32(fields, crc);
  Le32(fields, packed);
  Le32(fields, size);
  Le16(fields, static_cast<std::uint32_t>(name_length));
  return fields;
}

}  // namespace

DosTime ToDosTime(const std::tm& local) {
  const int year = local.tm_year + 1900;
  if (year < 1980) return DosTime{};
  if (year > 2107) return DosTime{0xBF7D, 0xFF9F};  // 2107-12-31 23:59:58
  DosTime dos;
  // Hours start at bit 11 and minutes at bit 5: 13:45:30 gives 13 << 11 | 45 << 5 | 15, or 0x6DAF.
  dos.time = static_cast<std::uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | (local.tm_sec / 2));
  // tm_mon counts from 0, hence the 1 added: 2024-03-05 gives 44 << 9 | 3 << 5 | 5, or 0x5865.
  dos.date = static_cast<std::uint16_t>((year - 1980) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
  return dos;
}

std::uint32_t Crc32(std::string_view bytes) {
  // With a null pointer zlib returns the starting value, 0, which is also the result for empty
  // bytes.
  uLong crc = crc32(0L, Z_NULL, 0);
  const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
  std::size_t left = bytes.size();
  while (left > 0) {  // zlib takes at most a uInt at a time
    const uInt piece =
        left > std::numeric_limits<uInt>::max() ? std::numeric_limits<uInt>::max() : static_cast<uInt>(left);
    crc = crc32(crc, data, piece);
    data += piece;
    left -= piece;
  }
  return static_cast<std::uint32_t>(crc);
}

bool IsPortableEntryName(std::string_view name) {
  for (const char c : name) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and pass
    // for control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '\\') return false;
  }
  return IsValidUtf8(name);
}

bool ReportZipWriter::Write(std::string_view bytes) {
  if (failed_) return false;
  if (!sink_(bytes)) failed_ = true;
  written_ += bytes.size();
  return !failed_;
}

bool ReportZipWriter::Add(std::string_view name, std::string_view bytes) {
  if (failed_) return false;
  std::string deflated;
  // Deflate stands last, so it runs only on a size already known to fit zlib's counts. The name
  // limit matches the header's 16-bit length field.
  if (!IsPortableEntryName(name) || name.size() > 0xFFFF || bytes.size() > kMaxEntryBytes ||
      entries_.size() >= kMaxEntries || (!bytes.empty() && !Deflate(bytes, deflated))) {
    failed_ = true;
    return false;
  }
  // Short texts often grow: "hello" deflates to 7 bytes, so its 5 are stored.
  const bool store = bytes.empty() || deflated.size() >= bytes.size();
  const std::string_view data = store ? bytes : std::string_view(deflated);
  // 30 is the local header's fixed part: 4 for the signature, 24 for the shared fields, 2 for the
  // extra length. Testing the end before writing keeps the entry's offset within its 32-bit field.
  const std::uint64_t end = written_ + 30 + name.size() + data.size();
  if (end > kMax32) {
    failed_ = true;
    return false;
  }
  Entry entry{std::string(name),
              store ? kStored : kDeflated,
              Crc32(bytes),
              static_cast<std::uint32_t>(data.size()),
              static_cast<std::uint32_t>(bytes.size()),
              static_cast<std::uint32_t>(written_)};
  std::string header;
  Le32(header, kLocalSignature);
  header += SharedFields(entry.method, time_, entry.crc, entry.packed, entry.size, name.size());
  Le16(header, 0);  // extra field length
  if (!Write(header) || !Write(name) || !Write(data)) return false;
  // Recorded only after all three writes succeeded, so the directory never lists a half-written
  // entry.
  entries_.push_back(std::move(entry));
  return true;
}

bool ReportZipWriter::Finish() {
  if (failed_) return false;
  // Taken now because writing the directory moves written_ on.
  const std::uint64_t directory_offset = written_;
  std::string directory;
  for (const Entry& entry : entries_) {
    Le32(directory, kCentralSignature);
    Le16(directory, kVersionMadeBy);
    // Built by the same function from the same values as the local header, so the two agree.
    directory += SharedFields(entry.method, time_, entry.crc, entry.packed, entry.size, entry.name.size());
    Le16(directory, 0);  // extra field length
    Le16(directory, 0);  // comment length
    Le16(directory, 0);  // disk number
    Le16(directory, 0);  // internal attributes
    Le32(directory, 0);  // external attributes: a plain file
    Le32(directory, entry.offset);
    directory += entry.name;
  }
  // 22 is the size of the end record without a comment. Passing this test also means that the
  // directory's size and offset fit their 32-bit fields.
  if (directory_offset + directory.size() + 22 > kMax32) {
    failed_ = true;
    return false;
  }
  std::string end;
  Le32(end, kEndSignature);
  Le16(end, 0);  // this disk
  Le16(end, 0);  // the directory's disk
  // The count goes in twice, for this disk and for the whole archive, which are the same in a
  // single file.
  Le16(end, static_cast<std::uint32_t>(entries_.size()));
  Le16(end, static_cast<std::uint32_t>(entries_.size()));
  Le32(end, static_cast<std::uint32_t>(directory.size()));
  Le32(end, static_cast<std::uint32_t>(directory_offset));
  Le16(end, 0);  // comment length
  return Write(directory) && Write(end);
}

}  // namespace launcher
