#include "launcher/tools/xz_stream.h"

#include <lzma.h>

#include <algorithm>

namespace launcher {
namespace {

constexpr std::size_t kInputSize = 1 << 20;
// More threads than this gain little for one archive, and every one holds a block's buffers.
constexpr std::uint32_t kMaxThreads = 8;

}  // namespace

struct XzStream::Lzma {
  lzma_stream stream = LZMA_STREAM_INIT;
  bool ready = false;
  ~Lzma() {
    if (ready) lzma_end(&stream);
  }
};

XzStream::XzStream(ByteStream& source) : source_(source), lzma_(std::make_unique<Lzma>()), input_(kInputSize) {
  lzma_mt options{};
  options.flags = LZMA_CONCATENATED;
  options.threads = std::clamp<std::uint32_t>(lzma_cputhreads(), 1, kMaxThreads);
  // Threads only while their buffers fit in a quarter of the memory; past that one thread goes on,
  // with no limit, as a single-threaded decoder would.
  const std::uint64_t memory = lzma_physmem();
  options.memlimit_threading = memory == 0 ? (std::uint64_t{1} << 30) : memory / 4;
  options.memlimit_stop = UINT64_MAX;
  lzma_->ready = lzma_stream_decoder_mt(&lzma_->stream, &options) == LZMA_OK;
  failed_ = !lzma_->ready;
}

XzStream::~XzStream() = default;

std::int64_t XzStream::Read(void* buffer, std::size_t length) {
  lzma_stream& stream = lzma_->stream;
  while (!failed_ && !ended_) {
    if (stream.avail_in == 0 && !source_ended_) {
      const std::int64_t got = source_.Read(input_.data(), input_.size());
      if (got < 0) {
        failed_ = true;
        break;
      }
      source_ended_ = got == 0;
      stream.next_in = input_.data();
      stream.avail_in = static_cast<std::size_t>(got);
    }
    stream.next_out = static_cast<std::uint8_t*>(buffer);
    stream.avail_out = length;
    // LZMA_FINISH once the input is all there: only then can the end of the last stream be told
    // from more streams to come.
    const lzma_ret result = lzma_code(&stream, source_ended_ ? LZMA_FINISH : LZMA_RUN);
    const std::size_t produced = length - stream.avail_out;
    if (result == LZMA_STREAM_END) {
      ended_ = true;
    } else if (result != LZMA_OK) {
      failed_ = true;  // damaged data, a truncated file, or no memory
    }
    if (produced > 0) return static_cast<std::int64_t>(produced);
  }
  return failed_ ? -1 : 0;
}

}  // namespace launcher
