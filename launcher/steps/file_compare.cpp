#include "launcher/steps/file_compare.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

#include "launcher/platform/aligned_buffer.h"

namespace launcher {
namespace {

constexpr std::size_t kChunk = 65536;

// The size, or -1 when it cannot be read.
std::intmax_t SizeOf(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  return error ? -1 : static_cast<std::intmax_t>(size);
}

// The two 64 KiB pieces side by side. One pair per thread for its whole life: a build compares
// thousands of small files, and a fresh pair each time costs more than reading them.
char* PieceBuffers() {
  thread_local AlignedBuffer buffers(2 * kChunk);
  return buffers.data();
}

// Unbuffered, so each read goes straight from the system into our buffer, 64 KiB at a time.
bool OpenUnbuffered(std::ifstream& stream, const std::filesystem::path& file) {
  stream.rdbuf()->pubsetbuf(nullptr, 0);
  stream.open(file, std::ios::binary);
  return stream.is_open();
}

}  // namespace

// One status query of dst serves both as the existence check and for its size: a dst whose size
// cannot be read (missing among them) is never identical.
bool FilesIdentical(const std::filesystem::path& src, const std::filesystem::path& dst) {
  const std::intmax_t dst_size = SizeOf(dst);
  if (dst_size < 0 || SizeOf(src) != dst_size) return false;

  std::ifstream a;
  std::ifstream b;
  if (!OpenUnbuffered(a, src) || !OpenUnbuffered(b, dst)) return false;
  char* const a_bytes = PieceBuffers();
  char* const b_bytes = a_bytes + kChunk;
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
