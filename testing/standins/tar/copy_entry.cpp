/*
 * Streams one entry from the archive to disk in pieces, updating the CRC-32 on the way, so memory
 * use does not grow with the entry. On success the input stands just after the data; on an error,
 * whatever was written stays at the target.
 */
#include "testing/standins/tar/copy_entry.h"

#include <algorithm>
#include <fstream>

#include "launcher/platform/aligned_buffer.h"
#include "launcher/platform/utf8.h"
#include "testing/standins/common/crc32.h"

namespace standin {

std::string CopyEntry(std::istream& in, std::uint64_t size, const std::filesystem::path& target, std::uint32_t& crc) {
  std::error_code error;
  std::filesystem::create_directories(target.parent_path(), error);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out) return "cannot create " + launcher::PathToUtf8(target);
  static constexpr std::size_t kChunk = 1 << 20;
  launcher::AlignedBuffer buffer(kChunk);
  crc = 0;
  while (size > 0) {
    // The minimum is taken in 64 bits, before narrowing. An entry of 1.5 MiB takes two rounds, 1
    // MiB and then 512 KiB.
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(size, kChunk));
    if (!in.read(buffer.data(), static_cast<std::streamsize>(want))) return "the archive ends inside an entry";
    crc = Crc32(crc, buffer.data(), want);
    if (!out.write(buffer.data(), static_cast<std::streamsize>(want))) {
      return "cannot write " + launcher::PathToUtf8(target);
    }
    size -= want;
  }
  // Buffered bytes may fail to be written only now, so the stream is tested after the close.
  out.close();
  return out ? std::string() : "cannot write " + launcher::PathToUtf8(target);
}

}  // namespace standin
