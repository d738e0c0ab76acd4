/*
 * Reads the zip's local records in order and stops at the first central directory or end record,
 * without looking into either. UnpackZip tells records apart by signature, and UnpackEntry takes
 * the name, extra field and data that follow a local header. Each entry has to leave the stream at
 * the next signature, so its size must be known beforehand from the header. The first error stops
 * the run, with earlier entries left on disk.
 */
#include "testing/standins/tar/unpack_zip.h"

#include <cstdint>

#include "launcher/platform/byte_order.h"
#include "testing/standins/tar/copy_entry.h"
#include "testing/standins/tar/entry_target.h"

namespace standin {
namespace {

using launcher::ReadLe16;
using launcher::ReadLe32;

// Signatures are compared as little-endian numbers: the bytes 50 4B 03 04 read as 0x04034B50.
constexpr std::uint32_t kLocalHeader = 0x04034B50;
constexpr std::uint32_t kCentralHeader = 0x02014B50;
constexpr std::uint32_t kEndRecord = 0x06054B50;
// The local header after its signature: 26 bytes.
constexpr std::size_t kLocalRest = 26;
// Offsets count from after the 4-byte signature, so the method at 4 is byte 8 of the whole record.
constexpr std::size_t kFlagsAt = 2, kMethodAt = 4, kCrcAt = 10, kPackedAt = 14, kSizeAt = 18, kNameLengthAt = 22,
                      kExtraLengthAt = 24;
constexpr std::uint16_t kEncrypted = 0x0001, kSizesAfterData = 0x0008;

bool ReadBytes(std::istream& in, std::string& bytes, std::size_t size) {
  bytes.assign(size, '\0');
  // A size of 0 succeeds without touching the stream, as for an entry with no extra field.
  return size == 0 || static_cast<bool>(in.read(bytes.data(), static_cast<std::streamsize>(size)));
}

// One entry whose local header (after the signature) is `header`; name, extra field and data follow.
std::string UnpackEntry(std::string_view header, std::istream& in, const std::filesystem::path& dest) {
  const std::uint32_t flags = ReadLe16(header, kFlagsAt);
  const std::uint32_t method = ReadLe16(header, kMethodAt);
  const std::uint32_t packed = ReadLe32(header, kPackedAt);
  const std::uint32_t size = ReadLe32(header, kSizeAt);
  std::string name;
  std::string extra;
  // The name must be read before the extra field, and the extra field is read only to move past it
  // to the data.
  if (!ReadBytes(in, name, ReadLe16(header, kNameLengthAt)) ||
      !ReadBytes(in, extra, ReadLe16(header, kExtraLengthAt))) {
    return "the archive ends inside a header";
  }
  // Tested before the sizes are used, because a streamed entry carries its real sizes after the
  // data.
  if ((flags & (kEncrypted | kSizesAfterData)) != 0 || method != 0) {
    return "\"" + name + "\" is compressed, encrypted or streamed; only stored entries are unpacked";
  }
  if (packed != size) return "damaged header of \"" + name + "\" (its two sizes differ)";
  std::filesystem::path target;
  std::string error;
  if (!EntryTarget(dest, name, target, error)) return error;
  // A trailing separator marks a folder. The name is tested, not the target, because EntryTarget
  // drops that separator.
  if (!name.empty() && (name.back() == '/' || name.back() == '\\')) {
    std::error_code failed;
    std::filesystem::create_directories(target, failed);
    return failed ? "cannot create the folder \"" + name + "\"" : std::string();
  }
  std::uint32_t crc = 0;
  error = CopyEntry(in, size, target, crc);
  if (!error.empty()) return error;
  // The CRC is known only once the data has been copied, so a file that fails the check is already
  // on disk and is removed again.
  if (crc != ReadLe32(header, kCrcAt)) {
    std::error_code ignored;
    std::filesystem::remove(target, ignored);
    return "\"" + name + "\" is damaged (its CRC-32 does not match)";
  }
  return {};
}

}  // namespace

bool IsZip(std::string_view start) {
  // A zip with no entries starts with the end record. The length test must come first, as the
  // number takes four bytes.
  return start.size() >= 4 && (ReadLe32(start, 0) == kLocalHeader || ReadLe32(start, 0) == kEndRecord);
}

std::string UnpackZip(std::istream& in, const std::filesystem::path& dest) {
  std::string signature;
  std::string header;
  while (true) {
    if (!ReadBytes(in, signature, 4)) return "the archive ends before its central directory";
    const std::uint32_t kind = ReadLe32(signature, 0);
    if (kind == kCentralHeader || kind == kEndRecord) return {};
    if (kind != kLocalHeader) return "damaged archive (an unknown record where a header belongs)";
    if (!ReadBytes(in, header, kLocalRest)) return "the archive ends inside a header";
    const std::string error = UnpackEntry(header, in, dest);
    if (!error.empty()) return error;
  }
}

}  // namespace standin
