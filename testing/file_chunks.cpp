/*
 * Reads a file through one reused 1 MiB buffer, so a piece is valid only until the callback
 * returns.
 */
#include "testing/file_chunks.h"

#include <fstream>
#include <stdexcept>

#include "launcher/platform/aligned_buffer.h"
#include "launcher/platform/utf8.h"

namespace testing_support {

void ForEachChunk(const std::filesystem::path& file, const std::function<void(const char*, std::size_t)>& use) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + launcher::PathToUtf8(file));
  launcher::AlignedBuffer buffer(1 << 20);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // The last read usually comes up short and puts the stream in a failed state, yet gcount still
    // reports its bytes. A file of 2.5 MiB arrives as 1, 1 and 0.5 MiB, and an empty file gives no
    // call.
    if (in.gcount() > 0) use(buffer.data(), static_cast<std::size_t>(in.gcount()));
  }
  // The loop also ends on a read error, and only a true end of file sets eof.
  if (!in.eof()) throw std::runtime_error("cannot read " + launcher::PathToUtf8(file));
}

}  // namespace testing_support
