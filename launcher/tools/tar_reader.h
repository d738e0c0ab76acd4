// Reads a tar archive front to back from a stream: the ustar format (with its name prefix), the
// pax extended headers that carry long names, link targets and sizes, GNU's long name and long
// link records, and GNU's base-256 sizes, as bsdtar and GNU tar write them. Every header's
// checksum and every length is checked against what the stream holds; a header or record that
// does not add up is Damaged, never guessed at.
#ifndef ORVANE_LAUNCHER_TOOLS_TAR_READER_H
#define ORVANE_LAUNCHER_TOOLS_TAR_READER_H

#include <cstdint>
#include <string>

#include "launcher/tools/byte_stream.h"

namespace launcher {

enum class TarEntryType {
  File,
  Folder,
  SymbolicLink,
  HardLink,  // `link` names an earlier entry of the archive
  Other,     // devices, FIFOs, sparse files, volume labels: `type_flag` says which
};

struct TarEntry {
  std::string name;  // as the archive has it, '/' or '\' between components
  std::string link;  // the target of a link
  TarEntryType type = TarEntryType::File;
  char type_flag = '0';
  std::uint64_t size = 0;  // of a file's data
  std::uint32_t mode = 0;  // the permission bits
};

enum class TarNext { Entry, End, Damaged };

class TarReader {
 public:
  explicit TarReader(ByteStream& stream) : stream_(stream) {}

  // The next entry, past the data of the one before (which need not have been read). End at the
  // archive's end blocks; Damaged at anything else that is not a whole entry, including a stream
  // that ends without them. After End or Damaged it stays there.
  TarNext Next(TarEntry& entry);
  // The current entry's data, in pieces: the count, 0 once all of it was read, -1 when the stream
  // fails or ends early.
  std::int64_t ReadData(void* buffer, std::size_t length);

 private:
  bool Skip(std::uint64_t bytes);
  bool SkipRestOfEntry();
  // The data of a record that belongs to the next entry (a pax header, a GNU long name), whole.
  bool ReadRecord(std::uint64_t size, std::string& record);

  ByteStream& stream_;
  std::uint64_t data_left_ = 0;               // of the current entry
  std::uint64_t padding_ = 0;                 // after its data, to the next 512-byte block
  bool finished_ = false;                     // End or Damaged was returned, or the data failed
  TarNext finished_next_ = TarNext::Damaged;  // what Next says from then on
};

}  // namespace launcher

#endif
