// ECDSA over the curve P-256 with the platform's own cryptography: CNG on Windows
// (ecdsa_p256_win32.cpp), libcrypto's EVP interface elsewhere (ecdsa_p256_posix.cpp). Keys and
// signatures are the plain big-endian numbers, as CNG's blobs hold them, so that both platforms
// read the same bytes; what a signature signs is a SHA-256 digest the caller made.
#ifndef ORVANE_LAUNCHER_TOOLS_ECDSA_P256_H
#define ORVANE_LAUNCHER_TOOLS_ECDSA_P256_H

#include <array>
#include <cstdint>

#include "launcher/tools/sha256_hasher.h"

namespace launcher {

using P256PublicKey = std::array<std::uint8_t, 64>;  // the point: x, then y, 32 bytes each
using P256Signature = std::array<std::uint8_t, 64>;  // r, then s, 32 bytes each

// True when `signature` is a signature of `digest` by the private half of `key`. False for
// anything else, including a key the platform does not take for a point of the curve.
bool P256Verify(const P256PublicKey& key, const Sha256Digest& digest, const P256Signature& signature);

}  // namespace launcher

#endif
