// What the verifier and the signer share of libcrypto: keys made from the plain numbers, and the
// signature's two numbers in the DER form libcrypto signs and verifies with.
#ifndef ORVANE_LAUNCHER_TOOLS_ECDSA_P256_POSIX_H
#define ORVANE_LAUNCHER_TOOLS_ECDSA_P256_POSIX_H

#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "launcher/tools/ecdsa_p256.h"

namespace launcher {

struct EvpKeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using UniqueEvpKey = std::unique_ptr<EVP_PKEY, EvpKeyDeleter>;

struct EvpContextDeleter {
  void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
using UniqueEvpContext = std::unique_ptr<EVP_PKEY_CTX, EvpContextDeleter>;

// The key of the point `key` and, when `secret` is given, its private scalar (EVP_PKEY_KEYPAIR);
// null when libcrypto refuses them (a point off the curve, say).
UniqueEvpKey P256EvpKey(const P256PublicKey& key, const std::array<std::uint8_t, 32>* secret);

// A context for `key`'s signing or verification of a SHA-256 digest, null when libcrypto refuses.
UniqueEvpContext P256DigestContext(EVP_PKEY* key, bool sign);

std::vector<std::uint8_t> DerFromP256Signature(const P256Signature& signature);  // empty on failure
std::optional<P256Signature> P256SignatureFromDer(const std::vector<std::uint8_t>& der);

}  // namespace launcher

#endif
