/*
 * Decodes the identifying fields of a package header, from a file or from memory. The file route
 * reads exactly the first 0x500 bytes and hands them to the memory route, so one set of checks
 * serves both. Size is checked first, then the magic, and only then are the numbers and the name
 * decoded.
 */
#include "launcher/content/package_header.h"

#include <memory>
#include <vector>

#include "launcher/content/package_fields.h"
#include "launcher/platform/byte_order.h"
#include "launcher/platform/read_only_file.h"
#include "launcher/platform/utf8.h"

namespace launcher {
namespace {

bool KnownMagic(const std::string& magic) { return magic == "CON " || magic == "LIVE" || magic == "PIRS"; }

std::string DisplayName(const std::uint8_t* field) {
  std::u16string units;
  for (std::size_t i = 0; i < kPackageDisplayNameUnits; ++i) {
    const char16_t unit = ReadBe16(field + 2 * i);
    if (unit == 0) break;
    units += unit;
  }
  return Utf16ToUtf8(units);
}

}  // namespace

PackageHeader ParsePackageHeader(const std::uint8_t* bytes, std::size_t size) {
  PackageHeader header;
  // This check covers every read below: the furthest, the name's last unit, ends at 0x411 + 2 * 64
  // = 0x491.
  if (bytes == nullptr || size < kPackageHeaderSize) return header;
  header.magic.assign(reinterpret_cast<const char*>(bytes + kPackageMagicField), kPackageMagicSize);
  // With another magic those four bytes stay in the result, while the numbers remain zero and the
  // name empty.
  if (!KnownMagic(header.magic)) return header;
  header.recognised = true;
  header.content_type = ReadBe32(bytes + kPackageContentTypeField);
  header.media_id = ReadBe32(bytes + kPackageMediaIdField);
  header.title_id = ReadBe32(bytes + kPackageTitleIdField);
  header.display_name = DisplayName(bytes + kPackageDisplayNameField);
  return header;
}

PackageHeader ReadPackageHeader(const std::filesystem::path& path) {
  // Only a regular file: a pipe has no header to read and would block until it had.
  const std::unique_ptr<ReadOnlyFile> file = OpenRegularFile(path);
  std::vector<std::uint8_t> bytes(kPackageHeaderSize);
  if (!file || !file->ReadAt(0, bytes.data(), bytes.size())) return {};
  return ParsePackageHeader(bytes.data(), bytes.size());
}

}  // namespace launcher
