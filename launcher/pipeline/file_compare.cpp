#include "launcher/pipeline/file_compare.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

#include "launcher/platform/aligned_buffer.h"

namespace launcher {
namespace {

constexpr std::size_t kChunk = 65536;

// The size, or -1 when it cannot be read; when neither size can be read, the reads decide.
std::intmax_t SizeOf(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  return error ? -1 : static_cast<std::intmax_t>(size);
}

// Unbuffered, so each read goes straight from the system into our buffer, 64 KiB at a time.
bool OpenUnbuffered(std::ifstream& stream, const std::filesystem::path& file) {
  stream.rdbuf()->pubsetbuf(nullptr, 0);
  stream.open(file, std::ios::binary);
  return stream.is_open();
}

}  // namespace

bool FilesIdentical(const std::filesystem::path& src, const std::filesystem::path& dst) {
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::status(dst, error))) return false;
  if (SizeOf(src) != SizeOf(dst)) return false;

  std::ifstream a;
  std::ifstream b;
  if (!OpenUnbuffered(a, src) || !OpenUnbuffered(b, dst)) return false;
  AlignedBuffer buffer(2 * kChunk);  // one allocation for both sides
  char* const a_bytes = buffer.data();
  char* const b_bytes = buffer.data() + kChunk;
  for (;;) {
    a.read(a_bytes, kChunk);
    b.read(b_bytes, kChunk);
    const std::streamsize got = a.gcount();
    if (got != b.gcount() || std::memcmp(a_bytes, b_bytes, static_cast<std::size_t>(got)) != 0) return false;
    if (a.bad() || b.bad()) return false;
    // A short read sets eof on a stream that reached its end, and only on that one.
    if (a.eof() || b.eof()) return a.eof() && b.eof();
  }
}

}  // namespace launcher
