#include "launcher/tools/sha256.h"

#include <fstream>
#include <vector>

#include "launcher/tools/sha256_hasher.h"

namespace launcher {
namespace {

constexpr std::size_t kReadSize = 4 * 1024 * 1024;

std::string DigestText(const Sha256Digest& digest) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(digest.size() * 2);
  for (const std::uint8_t byte : digest) {
    text.push_back(kHex[byte >> 4]);
    text.push_back(kHex[byte & 0x0F]);
  }
  return text;
}

std::string FinishText(Sha256Hasher& hasher) {
  Sha256Digest digest{};
  return hasher.Finish(digest) ? DigestText(digest) : std::string();
}

}  // namespace

std::string Sha256Hex(const void* data, std::uint32_t length) {
  Sha256Hasher hasher;
  if (!hasher.Update(data, length)) return std::string();
  return FinishText(hasher);
}

// A read error is not the end of the file: a digest of the bytes read so far would look like a
// real one and could be stored as a fingerprint, so it gives no digest.
std::string Sha256File(const std::filesystem::path& path, const CancelFn& cancel) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return std::string();
  std::vector<char> buffer(kReadSize);
  Sha256Hasher hasher;
  while (in) {
    if (Cancelled(cancel)) return std::string();
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const std::streamsize got = in.gcount();
    if (got > 0 && !hasher.Update(buffer.data(), static_cast<std::size_t>(got))) return std::string();
  }
  if (in.bad() || !in.eof()) return std::string();
  return FinishText(hasher);
}

}  // namespace launcher
