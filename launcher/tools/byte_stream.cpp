#include "launcher/tools/byte_stream.h"

#include <algorithm>

#include "launcher/platform/read_only_file.h"

namespace launcher {

bool ReadExactly(ByteStream& stream, void* buffer, std::size_t length) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  while (length > 0) {
    const std::int64_t got = stream.Read(bytes, length);
    if (got <= 0) return false;
    bytes += got;
    length -= static_cast<std::size_t>(got);
  }
  return true;
}

std::int64_t FileRangeStream::Read(void* buffer, std::size_t length) {
  const std::uint64_t wanted = std::min<std::uint64_t>(length, end_ - position_);
  if (wanted == 0) return 0;
  const std::int64_t got = file_.ReadSome(position_, buffer, static_cast<std::size_t>(wanted));
  // A file that ends before the range does is damaged as far as the archive is concerned.
  if (got <= 0) return -1;
  position_ += static_cast<std::uint64_t>(got);
  return got;
}

}  // namespace launcher
