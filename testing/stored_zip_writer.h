// Writes zip archives whose entries are stored (method 0, no compression), the kind the Windows
// tests' stand-in tar.exe reads: per entry a local header and its bytes, then the central
// directory and its end record. Names are stored as given, unchecked, and flagged as UTF-8 (bit
// 11); the Unix mode goes into the external attributes, as Info-ZIP writes it, so that bsdtar
// keeps programs executable. Every entry gets the same time, so equal contents give equal archives.
#ifndef ORVANE_TESTING_STORED_ZIP_WRITER_H
#define ORVANE_TESTING_STORED_ZIP_WRITER_H

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class StoredZipWriter {
 public:
  // Creates (or replaces) the archive; throws std::runtime_error when it cannot.
  explicit StoredZipWriter(const std::filesystem::path& file);
  StoredZipWriter(const StoredZipWriter&) = delete;
  StoredZipWriter& operator=(const StoredZipWriter&) = delete;

  void AddFolder(std::string_view name, unsigned mode = 0755);
  void AddFile(std::string_view name, std::string_view bytes, unsigned mode = 0644);
  // The file's bytes, read twice in pieces: once for the CRC-32 the header carries, once to copy.
  void AddFileFrom(std::string_view name, const std::filesystem::path& source, unsigned mode);
  // Writes the central directory and the end record and closes; throws std::runtime_error when
  // anything failed to write.
  void Finish();

 private:
  struct Entry {
    std::string name;
    std::uint32_t crc;
    std::uint32_t size;
    std::uint32_t offset;
    std::uint32_t attributes;
  };
  void AddEntry(Entry entry);
  void Write(std::string_view bytes);

  std::filesystem::path file_;
  std::ofstream out_;
  std::uint64_t written_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace testing_support

#endif
