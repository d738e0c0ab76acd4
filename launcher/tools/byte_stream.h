// Bytes read front to back, as an archive is unpacked: the archive file itself, a part of it (one
// zip entry's packed bytes), or what a decompressor makes of another stream.
#ifndef ORVANE_LAUNCHER_TOOLS_BYTE_STREAM_H
#define ORVANE_LAUNCHER_TOOLS_BYTE_STREAM_H

#include <cstddef>
#include <cstdint>

namespace launcher {

class ReadOnlyFile;

class ByteStream {
 public:
  virtual ~ByteStream() = default;
  // Up to `length` bytes (at least one unless the stream ended): the count, 0 at the end, -1 when
  // the bytes cannot be read or are damaged.
  virtual std::int64_t Read(void* buffer, std::size_t length) = 0;
};

// Exactly `length` bytes; false when the stream ends first or fails.
bool ReadExactly(ByteStream& stream, void* buffer, std::size_t length);

// `length` bytes of a file from `position` on. It counts what it has read, for progress.
class FileRangeStream : public ByteStream {
 public:
  FileRangeStream(ReadOnlyFile& file, std::uint64_t position, std::uint64_t length)
      : file_(file), position_(position), end_(position + length) {}

  std::int64_t Read(void* buffer, std::size_t length) override;
  std::uint64_t position() const { return position_; }

 private:
  ReadOnlyFile& file_;
  std::uint64_t position_;
  std::uint64_t end_;
};

}  // namespace launcher

#endif
