// Deflated bytes inflated by zlib as they are read: a gzip file (.tar.gz; members one after the
// other, as gzip allows, each checked against its CRC-32 and length) or the raw deflate data of a
// zip entry.
#ifndef ORVANE_LAUNCHER_TOOLS_INFLATE_STREAM_H
#define ORVANE_LAUNCHER_TOOLS_INFLATE_STREAM_H

#include <memory>
#include <vector>

#include "launcher/tools/byte_stream.h"

namespace launcher {

enum class DeflateWrapping { Gzip, Raw };

class InflateStream : public ByteStream {
 public:
  InflateStream(ByteStream& source, DeflateWrapping wrapping);
  ~InflateStream() override;
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;

  // -1 also for bytes after the end of raw deflate data's last block being read as another, and for
  // anything after a gzip file's last member that is not another member.
  std::int64_t Read(void* buffer, std::size_t length) override;

 private:
  struct Zlib;
  // More input from the source; false when it has none left (or failed, then failed_ is set).
  bool Refill();

  ByteStream& source_;
  DeflateWrapping wrapping_;
  std::unique_ptr<Zlib> zlib_;
  std::vector<unsigned char> input_;
  bool ended_ = false;
  bool failed_ = false;
};

}  // namespace launcher

#endif
