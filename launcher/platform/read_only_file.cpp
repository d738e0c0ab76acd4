/*
 * Makes an exact read out of ReadSome, which may return fewer bytes than asked, by moving buffer
 * and position on until nothing is left.
 */
#include "launcher/platform/read_only_file.h"

namespace launcher {

bool ReadOnlyFile::ReadAt(std::uint64_t position, void* buffer, std::size_t length) {
  auto* out = static_cast<unsigned char*>(buffer);
  while (length > 0) {
    const std::int64_t got = ReadSome(position, out, length);
    // A 0 must end the loop too, or it would spin at the end of the file. The buffer may be partly
    // filled by then.
    if (got <= 0) return false;
    out += got;
    position += static_cast<std::uint64_t>(got);
    length -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace launcher
