/*
 * Builds the archive in one forward pass: an Add call writes a local header and then the entry's
 * bytes, and notes the entry in entries_, from which Finish later writes the central directory.
 * Output goes through Write, so written_ is the current position in the file and the source of the
 * offsets stored in the headers. Call Finish once, after the last Add call; without it the file
 * has local entries but no directory. A failed write stays recorded in the stream until Finish
 * tests it.
 */
#include "testing/stored_zip_writer.h"

#include <stdexcept>

#include "launcher/platform/utf8.h"
#include "testing/file_chunks.h"
#include "testing/standins/common/crc32.h"

namespace testing_support {
namespace {

constexpr std::uint32_t kLocalHeader = 0x04034B50;
constexpr std::uint32_t kCentralHeader = 0x02014B50;
constexpr std::uint32_t kEndRecord = 0x06054B50;
constexpr std::uint16_t kVersionNeeded = 10;        // 1.0: stored entries only
// The high byte, 3, tells a reader that the upper half of the external attributes is a Unix mode.
constexpr std::uint16_t kMadeByUnix = 3 << 8 | 20;  // Unix attributes, version 2.0
constexpr std::uint16_t kUtf8Names = 1 << 11;
constexpr std::uint16_t kDosTime = 0;                         // 00:00:00
// DOS years count from 1980, so 45 means 2025.
constexpr std::uint16_t kDosDate = (45 << 9) | (1 << 5) | 1;  // 2025-01-01
constexpr std::uint32_t kUnixFile = 0100000, kUnixFolder = 0040000, kDosFolder = 0x10;

void Le16(std::string& bytes, std::uint32_t value) {
  bytes.push_back(static_cast<char>(value & 0xFF));
  bytes.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Le32(std::string& bytes, std::uint32_t value) {
  // The low half goes first: 0x04034B50 comes out as the bytes 50 4B 03 04, "PK" and then 3 and 4.
  Le16(bytes, value & 0xFFFF);
  Le16(bytes, value >> 16);
}

// The fields local and central headers share, from "version needed" to the name length.
std::string CommonFields(std::uint32_t crc, std::uint32_t size, std::size_t name_length) {
  std::string fields;
  Le16(fields, kVersionNeeded);
  Le16(fields, kUtf8Names);
  Le16(fields, 0);  // stored
  Le16(fields, kDosTime);
  Le16(fields, kDosDate);
  Le32(fields, crc);
  Le32(fields, size);  // packed size: the same, nothing is compressed
  Le32(fields, size);
  Le16(fields, static_cast<std::uint32_t>(name_length));
  return fields;
}

// Sizes and offsets are counted in 64 bits and narrowed here, so too large a value throws instead
// of wrapping.
std::uint32_t Checked32(std::uint64_t value) {
  if (value > 0xFFFFFFFFu) throw std::length_error("zip archive past 4 GiB: the writer has no zip64");
  return static_cast<std::uint32_t>(value);
}

}  // namespace

StoredZipWriter::StoredZipWriter(const std::filesystem::path& file)
    : file_(file), out_(file, std::ios::binary | std::ios::trunc) {
  if (!out_) throw std::runtime_error("cannot create " + launcher::PathToUtf8(file));
}

void StoredZipWriter::Write(std::string_view bytes) {
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  written_ += bytes.size();
}

void StoredZipWriter::AddEntry(Entry entry) {
  // This must be read before the header is written, because the directory points at the header's
  // first byte. It replaces the 0 that callers pass.
  entry.offset = Checked32(written_);
  std::string header;
  Le32(header, kLocalHeader);
  header += CommonFields(entry.crc, entry.size, entry.name.size());
  Le16(header, 0);  // extra field length
  Write(header);
  Write(entry.name);
  entries_.push_back(std::move(entry));
}

void StoredZipWriter::AddFolder(std::string_view name, unsigned mode) {
  // The trailing slash is what marks a folder in a zip; a name that has one does not get a second.
  const std::string folder = name.empty() || name.back() == '/' ? std::string(name) : std::string(name) + "/";
  // With mode 0755 this gives 0x41ED0010: the Unix mode in the upper half, the DOS folder bit in
  // the lower.
  AddEntry({folder, 0, 0, 0, (kUnixFolder | mode) << 16 | kDosFolder});
}

void StoredZipWriter::AddFile(std::string_view name, std::string_view bytes, unsigned mode) {
  AddEntry({std::string(name), standin::Crc32(bytes), Checked32(bytes.size()), 0, (kUnixFile | mode) << 16});
  Write(bytes);
}

void StoredZipWriter::AddFileFrom(std::string_view name, const std::filesystem::path& source, unsigned mode) {
  std::uint32_t crc = 0;
  std::uint64_t size = 0;
  ForEachChunk(source, [&](const char* data, std::size_t length) {
    // Each call continues from the CRC of the pieces before it, starting at 0.
    crc = standin::Crc32(crc, data, length);
    size += length;
  });
  AddEntry({std::string(name), crc, Checked32(size), 0, (kUnixFile | mode) << 16});
  // The header with the CRC and size is already written, so the source must not change between the
  // two reads.
  ForEachChunk(source, [this](const char* data, std::size_t length) { Write(std::string_view(data, length)); });
}

void StoredZipWriter::Finish() {
  const std::uint32_t directory_offset = Checked32(written_);
  for (const Entry& entry : entries_) {
    std::string header;
    Le32(header, kCentralHeader);
    Le16(header, kMadeByUnix);
    header += CommonFields(entry.crc, entry.size, entry.name.size());
    Le16(header, 0);  // extra field length
    Le16(header, 0);  // comment length
    Le16(header, 0);  // disk number
    Le16(header, 0);  // internal attributes
    Le32(header, entry.attributes);
    Le32(header, entry.offset);
    Write(header);
    Write(entry.name);
  }
  // Measured before the end record is written, since the directory's size does not include it.
  const std::uint32_t directory_size = Checked32(written_ - directory_offset);
  std::string end;
  Le32(end, kEndRecord);
  Le16(end, 0);  // this disk
  Le16(end, 0);  // the directory's disk
  Le16(end, static_cast<std::uint32_t>(entries_.size()));
  Le16(end, static_cast<std::uint32_t>(entries_.size()));
  Le32(end, directory_size);
  Le32(end, directory_offset);
  Le16(end, 0);  // comment length
  Write(end);
  out_.close();
  // Closing flushes buffered bytes, so the test has to follow it to catch a failure there.
  if (!out_) throw std::runtime_error("cannot write " + launcher::PathToUtf8(file_));
}

}  // namespace testing_support
