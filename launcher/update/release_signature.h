// Orvane's release key and the signature files of its releases, in the forms both platforms share:
//   the key        "04" and the point's x and y, 130 hexadecimal characters (the uncompressed point)
//   a signature    one line of 128 hexadecimal characters (r, then s) and a line end, in a file
//                  named as the package plus ".sig", signing the package's SHA-256
// Everything about the text and the numbers is checked here, the same on every platform, before
// the platform's cryptography is asked whether the signature holds.
#ifndef ORVANE_LAUNCHER_UPDATE_RELEASE_SIGNATURE_H
#define ORVANE_LAUNCHER_UPDATE_RELEASE_SIGNATURE_H

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "launcher/tools/ecdsa_p256.h"

namespace launcher {

// A signature file is a line of 130 bytes; anything past this is refused unread.
inline constexpr std::size_t kSignatureFileLimit = 4096;

// The key of its text form (either letter case), or none.
std::optional<P256PublicKey> ParseReleaseKey(std::string_view text);
std::string ReleaseKeyText(const P256PublicKey& key);  // lowercase

// The contents of the signature file of `signature`: its line and a line feed.
std::string SignatureFileText(const P256Signature& signature);

enum class SignatureVerdict {
  Valid,
  NotASignature,  // not one line of 128 hexadecimal characters and a line end
  OutOfRange,     // r or s is zero or not below the order of the curve: no signature can be
  NotVerified,    // well formed, but not by this key over this digest
};

// What the platform is asked last: P256Verify, or a test's stand-in.
using P256VerifyFn = std::function<bool(const P256PublicKey&, const Sha256Digest&, const P256Signature&)>;

// Whether `file` (a signature file's contents) signs `digest` with `key`.
SignatureVerdict CheckReleaseSignature(const P256PublicKey& key, const Sha256Digest& digest, std::string_view file,
                                       const P256VerifyFn& verify = P256Verify);

}  // namespace launcher

#endif
