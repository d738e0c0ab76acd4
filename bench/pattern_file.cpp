/*
 * Fills a file with a repeatable pattern, one mebibyte at a time.
 */
#include "bench/pattern_file.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace bench {

void WritePatternFile(const std::filesystem::path& file, std::uint64_t size) {
  constexpr std::size_t kChunk = 1 << 20;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  std::string chunk(kChunk, '\0');
  for (std::uint64_t written = 0, index = 0; written < size; ++index) {
    // Chunk 0 starts with byte 0 and chunk 1 with 7. As 7 and 253 share no factor, chunks repeat
    // only after 253.
    for (std::size_t i = 0; i < kChunk; ++i) chunk[i] = static_cast<char>((i * 31 + index * 7 + (i >> 12)) % 253);
    const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, size - written));
    out.write(chunk.data(), static_cast<std::streamsize>(piece));
    written += piece;
  }
  out.close();
  // Checked after close, so a failed final flush is caught too.
  if (!out) throw std::runtime_error("could not write " + file.string());
}

}  // namespace bench
