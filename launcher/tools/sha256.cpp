#include "launcher/tools/sha256.h"

#include <memory>

#include "launcher/platform/aligned_buffer.h"
#include "launcher/platform/read_only_file.h"
#include "launcher/tools/hex_bytes.h"

namespace launcher {
namespace {

constexpr std::size_t kReadSize = 4 * 1024 * 1024;

std::string FinishText(Sha256Hasher& hasher) {
  Sha256Digest digest{};
  return hasher.Finish(digest) ? HexText(digest, HexCase::Upper) : std::string();
}

}  // namespace

std::string Sha256Hex(const void* data, std::uint32_t length) {
  Sha256Hasher hasher;
  if (!hasher.Update(data, length)) return std::string();
  return FinishText(hasher);
}

// Only a regular file is hashed: a pipe would block and a device never end. A read error is not
// the end of the file: a digest of the bytes read so far would look like a real one and could be
// stored as a fingerprint, so it gives no digest.
std::optional<Sha256Digest> Sha256FileDigest(const std::filesystem::path& path, const CancelFn& cancel) {
  const std::unique_ptr<ReadOnlyFile> file = OpenRegularFile(path);
  if (!file) return std::nullopt;
  AlignedBuffer buffer(kReadSize);
  Sha256Hasher hasher;
  for (std::uint64_t position = 0;;) {
    if (Cancelled(cancel)) return std::nullopt;
    const std::int64_t got = file->ReadSome(position, buffer.data(), buffer.size());
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    if (!hasher.Update(buffer.data(), static_cast<std::size_t>(got))) return std::nullopt;
    position += static_cast<std::uint64_t>(got);
    // A short read at the size the file had is its end; no need to ask (and read) once more.
    if (static_cast<std::size_t>(got) < buffer.size() && position >= file->Size()) break;
  }
  Sha256Digest digest{};
  if (!hasher.Finish(digest)) return std::nullopt;
  return digest;
}

std::string Sha256File(const std::filesystem::path& path, const CancelFn& cancel) {
  const std::optional<Sha256Digest> digest = Sha256FileDigest(path, cancel);
  return digest ? HexText(*digest, HexCase::Upper) : std::string();
}

}  // namespace launcher
