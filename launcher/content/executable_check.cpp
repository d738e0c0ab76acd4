/*
 * Accepts a default.xex when its SHA-256 equals the expected digest, and otherwise picks the
 * sentence that explains the refusal. CheckExecutable tests the magic, then the digest, and only
 * after a mismatch follows the header's security info offset to the media ID.
 * RefuseOversizedExecutable judges by size alone and uses the wording for an unknown media ID.
 */
#include "launcher/content/executable_check.h"

#include <cstring>
#include <optional>

#include "launcher/content/game_identity.h"
#include "launcher/content/image_source.h"
#include "launcher/platform/byte_order.h"
#include "launcher/tools/sha256.h"

namespace launcher {
namespace {

constexpr std::size_t kSecurityInfoOffsetField = 0x10;
constexpr std::uint64_t kMediaIdInSecurityInfo = 0x14C;
// The media ID field spans security info + 0x140 to + 0x150; the whole field must be present.
constexpr std::uint64_t kSecurityInfoNeeded = 0x150;

std::optional<std::uint32_t> MediaId(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < kSecurityInfoOffsetField + 4) return std::nullopt;
  // Held in 64 bits so the sum below cannot wrap: in 32 bits, 0xFFFFFFF0 + 0x150 would become
  // 0x140 and pass the bound.
  const std::uint64_t security_info = ReadBe32(bytes.data() + kSecurityInfoOffsetField);
  // In a buffer of 0x1000 bytes the highest offset accepted is 0xEB0, since 0xEB0 + 0x150 =
  // 0x1000.
  if (security_info + kSecurityInfoNeeded > bytes.size()) return std::nullopt;
  return ReadBe32(bytes.data() + security_info + kMediaIdInSecurityInfo);
}

const char* RefusalFor(std::optional<std::uint32_t> media_id) {
  // An empty optional equals neither ID, so a media ID that could not be read falls through to the
  // last text.
  if (media_id == kSupportedMediaId) {
    return "This is the right release (media ID 5A3C9E17) but default.xex has been modified or is damaged. Use an "
           "unmodified copy.";
  }
  if (media_id == kJapaneseMediaId) {
    return "This is the Japanese release of Ravenfall II (media ID B4D2071A). Orvane needs the World release (media "
           "ID 5A3C9E17), the version sold outside Japan.";
  }
  return "This isn't a copy Orvane supports. It needs Ravenfall II for Xbox 360, World release (media ID 5A3C9E17): "
         "the disc sold outside Japan, or its Games on Demand version.";
}

}  // namespace

std::optional<Verdict> RefuseOversizedExecutable(Verdict verdict, std::uint64_t size) {
  if (size <= kMaxWholeFileSize) return std::nullopt;
  verdict.ok = false;
  verdict.message = RefusalFor(std::nullopt);
  return verdict;
}

Verdict CheckExecutable(Verdict verdict, const std::vector<std::uint8_t>& bytes, const ExpectedDigests& digests) {
  verdict.ok = false;
  // The length test has to come first, because memcmp reads four bytes.
  if (bytes.size() < 4 || std::memcmp(bytes.data(), "XEX2", 4) != 0) {
    verdict.message = "default.xex is damaged (not an Xbox 360 executable).";
    return verdict;
  }
  // Sha256Hex takes a 32-bit length; a larger buffer cannot be the released file anyway.
  if (bytes.size() <= 0xFFFFFFFFu &&
      DigestMatches(Sha256Hex(bytes.data(), static_cast<std::uint32_t>(bytes.size())), digests.executable)) {
    verdict.ok = true;
    return verdict;
  }
  verdict.message = RefusalFor(MediaId(bytes));
  return verdict;
}

}  // namespace launcher
