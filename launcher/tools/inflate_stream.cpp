#include "launcher/tools/inflate_stream.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace launcher {
namespace {

constexpr std::size_t kInputSize = 1 << 20;

}  // namespace

struct InflateStream::Zlib {
  z_stream stream{};
  bool ready = false;
  ~Zlib() {
    if (ready) inflateEnd(&stream);
  }
};

InflateStream::InflateStream(ByteStream& source, DeflateWrapping wrapping)
    : source_(source), wrapping_(wrapping), zlib_(std::make_unique<Zlib>()), input_(kInputSize) {
  // 16 + the window: a gzip header and trailer around the data; negative: raw deflate data.
  const int window = wrapping == DeflateWrapping::Gzip ? 16 + MAX_WBITS : -MAX_WBITS;
  zlib_->ready = inflateInit2(&zlib_->stream, window) == Z_OK;
  failed_ = !zlib_->ready;
}

InflateStream::~InflateStream() = default;

bool InflateStream::Refill() {
  const std::int64_t got = source_.Read(input_.data(), input_.size());
  if (got < 0) failed_ = true;
  if (got <= 0) return false;
  zlib_->stream.next_in = input_.data();
  zlib_->stream.avail_in = static_cast<uInt>(got);
  return true;
}

std::int64_t InflateStream::Read(void* buffer, std::size_t length) {
  z_stream& stream = zlib_->stream;
  while (!failed_ && !ended_) {
    if (stream.avail_in == 0 && !Refill()) {
      // The source ended inside the data.
      failed_ = true;
      break;
    }
    stream.next_out = static_cast<Bytef*>(buffer);
    stream.avail_out = static_cast<uInt>(std::min<std::size_t>(length, UINT_MAX));
    const int result = inflate(&stream, Z_NO_FLUSH);
    const std::size_t produced = std::min<std::size_t>(length, UINT_MAX) - stream.avail_out;
    if (result == Z_STREAM_END) {
      // A gzip file may hold further members; raw data ends with its last block.
      const bool more = wrapping_ == DeflateWrapping::Gzip && (stream.avail_in > 0 || Refill());
      if (more) {
        failed_ = inflateReset(&stream) != Z_OK;
      } else {
        ended_ = !failed_;
      }
    } else if (result != Z_OK && !(result == Z_BUF_ERROR && produced == 0 && stream.avail_in == 0)) {
      failed_ = true;
    }
    if (produced > 0) return static_cast<std::int64_t>(produced);
  }
  return failed_ ? -1 : 0;
}

}  // namespace launcher
