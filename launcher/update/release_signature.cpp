#include "launcher/update/release_signature.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "launcher/tools/hex_bytes.h"

namespace launcher {
namespace {

constexpr std::string_view kUncompressedPrefix = "04";
constexpr std::size_t kNumberBytes = 32;

// The order n of P-256's base point, big-endian: r and s are numbers from 1 to n - 1.
constexpr std::array<std::uint8_t, kNumberBytes> kCurveOrder = {
    0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xBC, 0xE6, 0xFA, 0xAD, 0xA7, 0x17, 0x9E, 0x84, 0xF3, 0xB9, 0xCA, 0xC2, 0xFC, 0x63, 0x25, 0x51};

bool InRange(std::span<const std::uint8_t> number) {
  const bool zero = std::all_of(number.begin(), number.end(), [](std::uint8_t byte) { return byte == 0; });
  // Equal lengths, big-endian: comparing the bytes in order compares the numbers.
  return !zero && std::lexicographical_compare(number.begin(), number.end(), kCurveOrder.begin(), kCurveOrder.end());
}

// The line without its line end ("\n", or "\r\n" from an editor on Windows); none without one.
std::optional<std::string_view> OnlyLine(std::string_view file) {
  if (file.empty() || file.back() != '\n') return std::nullopt;
  file.remove_suffix(1);
  if (!file.empty() && file.back() == '\r') file.remove_suffix(1);
  return file;
}

}  // namespace

std::optional<P256PublicKey> ParseReleaseKey(std::string_view text) {
  P256PublicKey key{};
  if (text.substr(0, kUncompressedPrefix.size()) != kUncompressedPrefix ||
      !HexToBytes(text.substr(kUncompressedPrefix.size()), key)) {
    return std::nullopt;
  }
  return key;
}

std::string ReleaseKeyText(const P256PublicKey& key) {
  return std::string(kUncompressedPrefix) + HexText(key, HexCase::Lower);
}

std::string SignatureFileText(const P256Signature& signature) { return HexText(signature, HexCase::Lower) + "\n"; }

SignatureVerdict CheckReleaseSignature(const P256PublicKey& key, const Sha256Digest& digest, std::string_view file,
                                       const P256VerifyFn& verify) {
  const std::optional<std::string_view> line = OnlyLine(file);
  P256Signature signature{};
  if (!line || !HexToBytes(*line, signature)) return SignatureVerdict::NotASignature;
  const std::span<const std::uint8_t> numbers(signature);
  if (!InRange(numbers.first(kNumberBytes)) || !InRange(numbers.last(kNumberBytes))) {
    return SignatureVerdict::OutOfRange;
  }
  return verify(key, digest, signature) ? SignatureVerdict::Valid : SignatureVerdict::NotVerified;
}

}  // namespace launcher
