// The private half of ECDSA P-256, for the maintainers' tools (orvane-cli release keygen and
// sign) and the tests; the launcher itself only verifies (ecdsa_p256.h). CNG on Windows
// (ecdsa_p256_signer_win32.cpp), libcrypto's EVP interface elsewhere (ecdsa_p256_signer_posix.cpp).
#ifndef ORVANE_LAUNCHER_TOOLS_ECDSA_P256_SIGNER_H
#define ORVANE_LAUNCHER_TOOLS_ECDSA_P256_SIGNER_H

#include <array>
#include <cstdint>
#include <optional>

#include "launcher/tools/ecdsa_p256.h"

namespace launcher {

struct P256KeyPair {
  std::array<std::uint8_t, 32> secret{};  // the private scalar, big-endian
  P256PublicKey public_key{};
};

// A new key pair from the platform's random source; none when the platform cannot make one.
std::optional<P256KeyPair> P256GenerateKeyPair();

// The signature of `digest` by `key`'s private half; none when the platform refuses the key.
std::optional<P256Signature> P256Sign(const P256KeyPair& key, const Sha256Digest& digest);

}  // namespace launcher

#endif
