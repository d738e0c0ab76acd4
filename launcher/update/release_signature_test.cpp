/*
 * Checks the signature file and release key parsing against real P-256 keys, generated anew on
 * each run, so no expected signature is written down. The signature test signs one digest, derives
 * a table of altered digests, lines and numbers from that signature, and runs each row through a
 * verifier that notes whether it was called. The key test takes a key to text and back, then
 * damages the text.
 */
#include "launcher/update/release_signature.h"

#include <gtest/gtest.h>

#include <string>

#include "launcher/tools/ecdsa_p256_signer.h"
#include "launcher/tools/hex_bytes.h"
#include "launcher/tools/sha256.h"

namespace launcher {
namespace {

Sha256Digest DigestOf(const std::string& bytes) {
  // The digest makes a detour through hexadecimal text. EXPECT_TRUE is used because gtest's ASSERT
  // macros need a function that returns void.
  Sha256Digest digest{};
  EXPECT_TRUE(HexToBytes(Sha256Hex(bytes.data(), static_cast<std::uint32_t>(bytes.size())), digest));
  return digest;
}

// The order of P-256's base point, as the curve's standard gives it.
constexpr char kOrder[] = "ffffffff00000000ffffffffffffffffbce6faada7179e84f3b9cac2fc632551";
// The largest number the range check accepts: its last byte is 0x50 against the order's 0x51, and
// the comparison is strict.
constexpr char kOrderLessOne[] = "ffffffff00000000ffffffffffffffffbce6faada7179e84f3b9cac2fc632550";

// The platform's verifier, on a key and signatures the platform made: every case of the signature
// file's text and numbers, and whether it got as far as the platform.
TEST(CheckReleaseSignature, AcceptsOnlyTheKeysSignatureOfThisDigestAndChecksTheFormBeforeThePlatform) {
  const std::optional<P256KeyPair> key = P256GenerateKeyPair();
  const std::optional<P256KeyPair> other = P256GenerateKeyPair();
  ASSERT_TRUE(key && other);
  const std::string package = "the bytes of Orvane-1.2.0.zip";
  const Sha256Digest digest = DigestOf(package);
  std::string flipped_package = package;
  // Turns the space after "the" (0x20) into "$" (0x24), a single bit.
  flipped_package[3] ^= 0x04;
  const std::optional<P256Signature> signed_once = P256Sign(*key, digest);
  const std::optional<P256Signature> by_other = P256Sign(*other, digest);
  ASSERT_TRUE(signed_once && by_other);
  // Drops the line feed, leaving 128 characters: 64 for r, then 64 for s.
  const std::string line = SignatureFileText(*signed_once).substr(0, 128);
  const std::string r = line.substr(0, 64);
  const std::string s = line.substr(64);
  // Bits count from the first byte, lowest bit first. Bit 100 is bit 4 of byte 12, inside r (bytes
  // 0 to 31); bit 300 is bit 4 of byte 37, inside s (bytes 32 to 63).
  const auto flipped = [&](std::size_t bit) {
    P256Signature changed = *signed_once;
    changed[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
    return SignatureFileText(changed);
  };
  std::string not_hex = line;
  // Position 70 lies in s, and the length stays 128, so only the character itself is wrong.
  not_hex[70] = 'g';
  const std::string zero(64, '0');

  struct Case {
    const char* what;
    Sha256Digest digest;
    std::string file;
    SignatureVerdict verdict;
    bool platform_asked;
  };
  // Rows that fail on text or range expect the platform not to be asked. In the row with two line
  // feeds only the last is taken off as the line end, so 129 characters remain.
  const Case cases[] = {
      {"the key's signature", digest, line + "\n", SignatureVerdict::Valid, true},
      {"the same in capitals with CR LF", digest, HexText(*signed_once, HexCase::Upper) + "\r\n",
       SignatureVerdict::Valid, true},
      {"one bit of the package flipped", DigestOf(flipped_package), line + "\n", SignatureVerdict::NotVerified, true},
      {"one bit of r flipped", digest, flipped(100), SignatureVerdict::NotVerified, true},
      {"one bit of s flipped", digest, flipped(300), SignatureVerdict::NotVerified, true},
      {"another key's signature", digest, SignatureFileText(*by_other), SignatureVerdict::NotVerified, true},
      {"r one below the order: the platform decides", digest, kOrderLessOne + s + "\n", SignatureVerdict::NotVerified,
       true},
      {"a line one character short", digest, line.substr(1) + "\n", SignatureVerdict::NotASignature, false},
      {"a line one character long", digest, line + "0\n", SignatureVerdict::NotASignature, false},
      {"a character that is no hexadecimal", digest, not_hex + "\n", SignatureVerdict::NotASignature, false},
      {"no line end", digest, line, SignatureVerdict::NotASignature, false},
      {"a second line", digest, line + "\n\n", SignatureVerdict::NotASignature, false},
      {"an empty file", digest, "", SignatureVerdict::NotASignature, false},
      {"r zero", digest, zero + s + "\n", SignatureVerdict::OutOfRange, false},
      {"s zero", digest, r + zero + "\n", SignatureVerdict::OutOfRange, false},
      {"r the order of the curve", digest, kOrder + s + "\n", SignatureVerdict::OutOfRange, false},
      {"s past the order", digest, r + std::string(64, 'f') + "\n", SignatureVerdict::OutOfRange, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool asked = false;
    // Passes the call on to the real P256Verify, so the verdict is still the platform's own.
    const P256VerifyFn platform = [&](const P256PublicKey& k, const Sha256Digest& d, const P256Signature& sig) {
      asked = true;
      return P256Verify(k, d, sig);
    };
    EXPECT_EQ(CheckReleaseSignature(key->public_key, c.digest, c.file, platform), c.verdict);
    EXPECT_EQ(asked, c.platform_asked);
  }
}

TEST(ParseReleaseKey, ReadsTheUncompressedPointItsTextGives) {
  const std::optional<P256KeyPair> key = P256GenerateKeyPair();
  ASSERT_TRUE(key);
  const std::string text = ReleaseKeyText(key->public_key);
  // Two characters of prefix and two for each of the key's 64 bytes.
  ASSERT_EQ(text.size(), 130u);
  EXPECT_EQ(ParseReleaseKey(text), key->public_key);
  std::string upper = text;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(ParseReleaseKey(upper), key->public_key);
  // Without its prefix the text starts with the point's own digits. Should those happen to be
  // "04", the 126 characters after them are still too few for 64 bytes.
  for (const std::string& wrong :
       {"02" + text.substr(2), text.substr(0, 129), text + "0", text.substr(2), std::string()}) {
    EXPECT_EQ(ParseReleaseKey(wrong), std::nullopt) << wrong;
  }
}

}  // namespace
}  // namespace launcher
