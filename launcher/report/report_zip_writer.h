// A small zip container writer for the problem report: each entry is a local header with its
// CRC-32 and sizes, then its bytes, deflated with zlib (or stored when deflating would not make it
// smaller); then the central directory and its end record. Every entry is held in memory whole, so
// the sizes are known before its header is written and no data descriptors are needed. Names are
// flagged as UTF-8. No zip64: the writer refuses an entry past 1 GiB and an archive that would
// pass 4 GiB or 65535 entries, which a report never comes near.
#ifndef ORVANE_LAUNCHER_REPORT_REPORT_ZIP_WRITER_H
#define ORVANE_LAUNCHER_REPORT_REPORT_ZIP_WRITER_H

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

// Takes the archive's bytes in order; false stops the writer (a full disk, say).
using ZipSink = std::function<bool(std::string_view bytes)>;

// The MS-DOS date and time zip headers carry: local time, two-second steps, years 1980 to 2107
// (earlier times are written as 1980-01-01 00:00).
struct DosTime {
  std::uint16_t time = 0;
  std::uint16_t date = (1 << 5) | 1;
};
DosTime ToDosTime(const std::tm& local);

// The CRC-32 of zip and gzip (zlib's crc32).
std::uint32_t Crc32(std::string_view bytes);

// Whether every reader takes `name` as it is: valid UTF-8, as the entry's flag says (a reader that
// trusts the flag would otherwise refuse the whole archive), with no backslash (a folder separator
// to some readers) and no control character.
bool IsPortableEntryName(std::string_view name);

class ReportZipWriter {
 public:
  ReportZipWriter(ZipSink sink, DosTime time) : sink_(std::move(sink)), time_(time) {}

  // False when the name is not portable (IsPortableEntryName), the entry could not be compressed
  // or written, or the archive would pass its limits; the writer then stays failed.
  bool Add(std::string_view name, std::string_view bytes);
  // The central directory and the end record; false when anything failed.
  bool Finish();

 private:
  struct Entry {
    std::string name;
    std::uint16_t method;
    std::uint32_t crc;
    std::uint32_t packed;
    std::uint32_t size;
    std::uint32_t offset;
  };
  bool Write(std::string_view bytes);

  ZipSink sink_;
  DosTime time_;
  std::uint64_t written_ = 0;
  std::vector<Entry> entries_;
  bool failed_ = false;
};

}  // namespace launcher

#endif
