// An .xz file decompressed by liblzma as it is read (.tar.xz). liblzma checks each block's and the
// stream's integrity check; streams one after the other, and the padding between them, are read
// as xz itself reads them. Files made of several blocks are decompressed on several threads.
#ifndef ORVANE_LAUNCHER_TOOLS_XZ_STREAM_H
#define ORVANE_LAUNCHER_TOOLS_XZ_STREAM_H

#include <memory>
#include <vector>

#include "launcher/tools/byte_stream.h"

namespace launcher {

class XzStream : public ByteStream {
 public:
  explicit XzStream(ByteStream& source);
  ~XzStream() override;
  XzStream(const XzStream&) = delete;
  XzStream& operator=(const XzStream&) = delete;

  std::int64_t Read(void* buffer, std::size_t length) override;

 private:
  struct Lzma;

  ByteStream& source_;
  std::unique_ptr<Lzma> lzma_;
  std::vector<unsigned char> input_;
  bool source_ended_ = false;
  bool ended_ = false;
  bool failed_ = false;
};

}  // namespace launcher

#endif
