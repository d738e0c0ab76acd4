// Writes plain (uncompressed) ustar archives, the kind the Windows tests' stand-in tar.exe reads:
// a 512-byte header per entry, the entry's bytes padded to a multiple of 512, and two zero blocks
// at the end. Names are stored as given, unchecked, so tests can write hostile entries ("../x",
// "/x") as well; a name or link target past the header's 100 bytes (an absolute path into a test's
// folder, say) goes into a pax record before the entry, as bsdtar writes it, which the stand-in
// tar does not read. Every entry gets the same time, so equal contents give equal archives.
#ifndef ORVANE_TESTING_TAR_WRITER_H
#define ORVANE_TESTING_TAR_WRITER_H

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace testing_support {

inline constexpr char kTarFile = '0';
inline constexpr char kTarHardLink = '1';
inline constexpr char kTarSymbolicLink = '2';
inline constexpr char kTarFolder = '5';

// The header of one entry. Throws std::invalid_argument for a name or link target longer than the
// 100 bytes of its field.
std::string UstarHeader(std::string_view name, std::uint64_t size, char type, unsigned mode,
                        std::string_view link = {});
// The header with its checksum computed again, after a test changed its fields.
std::string WithChecksum(std::string header);
// One record of a pax extended header: its length (which counts itself), " key=value" and a line end.
std::string PaxRecord(const std::string& key, const std::string& value);

class TarWriter {
 public:
  // Creates (or replaces) the archive; throws std::runtime_error when it cannot.
  explicit TarWriter(const std::filesystem::path& file);
  TarWriter(const TarWriter&) = delete;
  TarWriter& operator=(const TarWriter&) = delete;

  void AddFolder(std::string_view name, unsigned mode = 0755);
  void AddFile(std::string_view name, std::string_view bytes, unsigned mode = 0644);
  // The file's bytes, read in pieces.
  void AddFileFrom(std::string_view name, const std::filesystem::path& source, unsigned mode);
  // A link entry (kTarSymbolicLink or kTarHardLink), or another entry without data.
  void AddLink(std::string_view name, std::string_view target, char type);
  // A header the test made (of any kind, a pax or GNU record say) and its data, padded.
  void AddRecord(std::string_view header, std::string_view data);
  // Writes the end blocks and closes; throws std::runtime_error when anything failed to write.
  void Finish();

 private:
  // The entry's header, after a pax record of the name or target when the header cannot hold them.
  void Header(std::string_view name, std::uint64_t size, char type, unsigned mode, std::string_view link = {});
  void Pad(std::uint64_t size);

  std::filesystem::path file_;
  std::ofstream out_;
};

}  // namespace testing_support

#endif
