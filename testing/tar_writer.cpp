/*
 * Writes a tar archive front to back in 512-byte blocks: for each entry a header, then its data
 * filled up with zeros to a whole block. Header puts a pax record before entries whose name or
 * link target does not fit the 100-byte fields. UstarHeader, PaxRecord and WithChecksum only build
 * strings; the TarWriter methods send them to the stream. Finish has to come last, as it writes
 * the end marker and is where failed writes are reported.
 */
#include "testing/tar_writer.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "launcher/platform/utf8.h"
#include "testing/byte_writer.h"
#include "testing/file_chunks.h"

namespace testing_support {
namespace {

constexpr std::size_t kBlock = 512;
constexpr std::uint64_t kTime = 1735689600;  // 2025-01-01 00:00:00 UTC

// `digits` octal digits and a NUL.
std::string Octal(std::uint64_t value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*llo", digits, static_cast<unsigned long long>(value));
  // Appending the character adds a real NUL to the string: Octal(0644, 7) is "0000644" and a NUL,
  // which fills an 8-byte field.
  return std::string(text) + '\0';
}

}  // namespace

std::string UstarHeader(std::string_view name, std::uint64_t size, char type, unsigned mode, std::string_view link) {
  if (name.size() > 100) throw std::invalid_argument("tar entry name longer than 100 bytes: " + std::string(name));
  if (link.size() > 100) throw std::invalid_argument("tar link target longer than 100 bytes: " + std::string(link));
  // Fields not set below stay zero. A name of exactly 100 bytes fills its field with no NUL after
  // it, which ustar allows.
  std::string header(kBlock, '\0');
  PutBytes(header, 0, name);
  PutBytes(header, 100, Octal(mode, 7));
  PutBytes(header, 108, Octal(0, 7));  // uid
  PutBytes(header, 116, Octal(0, 7));  // gid
  PutBytes(header, 124, Octal(size, 11));
  PutBytes(header, 136, Octal(kTime, 11));
  header[156] = type;
  PutBytes(header, 157, link);
  // The length is given because the literal contains a NUL. It is split in two so that the zeros
  // are not read as part of the octal escape.
  PutBytes(header, 257,
           std::string_view("ustar\0"
                            "00",
                            8));
  // The checksum has to be last, since it covers the fields set above.
  return WithChecksum(std::move(header));
}

std::string PaxRecord(const std::string& key, const std::string& value) {
  const std::string body = " " + key + "=" + value + "\n";
  // The length counts its own digits, so it is raised until it fits. For "path" and "abc" the body
  // is 10 bytes: 11 fails, as 2 + 10 is 12, and 12 holds.
  std::size_t length = body.size() + 1;
  while (std::to_string(length).size() + body.size() != length) ++length;
  return std::to_string(length) + body;
}

std::string WithChecksum(std::string header) {
  // The checksum adds every byte of the header with its own field counted as eight spaces, and is
  // stored as six octal digits, a NUL and a space.
  PutBytes(header, 148, "        ");
  // 512 bytes of at most 255 add up to no more than 130560, which fits in six octal digits.
  unsigned sum = 0;
  for (const char c : header) sum += static_cast<unsigned char>(c);
  PutBytes(header, 148, Octal(sum, 6) + ' ');
  return header;
}

TarWriter::TarWriter(const std::filesystem::path& file) : file_(file), out_(file, std::ios::binary | std::ios::trunc) {
  if (!out_) throw std::runtime_error("cannot create " + launcher::PathToUtf8(file));
}

void TarWriter::AddFolder(std::string_view name, unsigned mode) {
  const std::string folder = name.empty() || name.back() == '/' ? std::string(name) : std::string(name) + "/";
  Header(folder, 0, kTarFolder, mode);
}

void TarWriter::AddFile(std::string_view name, std::string_view bytes, unsigned mode) {
  Header(name, bytes.size(), kTarFile, mode);
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Pad(bytes.size());
}

void TarWriter::AddFileFrom(std::string_view name, const std::filesystem::path& source, unsigned mode) {
  // The size must be known before the data, because the header holds it. The padding uses it as
  // well, so the source must keep this length while it is copied.
  const std::uint64_t size = std::filesystem::file_size(source);
  Header(name, size, kTarFile, mode);
  ForEachChunk(
      source, [this](const char* data, std::size_t length) { out_.write(data, static_cast<std::streamsize>(length)); });
  Pad(size);
}

void TarWriter::AddLink(std::string_view name, std::string_view target, char type) {
  // A link has no data: its size is 0 and the target travels in the header or the pax record.
  Header(name, 0, type, 0777, target);
}

void TarWriter::Header(std::string_view name, std::uint64_t size, char type, unsigned mode, std::string_view link) {
  constexpr std::size_t kField = 100;
  std::string pax;
  if (name.size() > kField) pax += PaxRecord("path", std::string(name));
  if (link.size() > kField) pax += PaxRecord("linkpath", std::string(link));
  // An 'x' record applies to the entry that follows, so it goes directly before that entry's
  // header.
  if (!pax.empty()) AddRecord(UstarHeader("././@PaxHeader", pax.size(), 'x', 0644), pax);
  // The names are cut to what UstarHeader accepts; readers that know pax take the full ones from
  // the record.
  out_ << UstarHeader(name.substr(0, std::min(name.size(), kField)), size, type, mode,
                      link.substr(0, std::min(link.size(), kField)));
}

void TarWriter::AddRecord(std::string_view header, std::string_view data) {
  out_.write(header.data(), static_cast<std::streamsize>(header.size()));
  out_.write(data.data(), static_cast<std::streamsize>(data.size()));
  Pad(data.size());
}

void TarWriter::Pad(std::uint64_t size) {
  // The outer remainder turns a full block of padding into none: 5 bytes need 507, while 0 and 512
  // need 0.
  const std::size_t padding = static_cast<std::size_t>((kBlock - size % kBlock) % kBlock);
  out_ << std::string(padding, '\0');
}

void TarWriter::Finish() {
  // Two zero blocks mark the end of a tar archive.
  out_ << std::string(2 * kBlock, '\0');
  out_.close();
  if (!out_) throw std::runtime_error("cannot write " + launcher::PathToUtf8(file_));
}

}  // namespace testing_support
