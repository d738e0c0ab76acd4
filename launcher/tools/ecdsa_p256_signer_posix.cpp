// libcrypto's EVP interface: a key generated on the named curve and read back as its numbers, and
// a signature made in DER and given back as r and s.
#include <openssl/bn.h>
#include <openssl/core_names.h>

#include "launcher/tools/ecdsa_p256_posix.h"
#include "launcher/tools/ecdsa_p256_signer.h"

namespace launcher {
namespace {

bool ReadNumber(EVP_PKEY* key, const char* name, std::uint8_t* out) {
  BIGNUM* number = nullptr;
  if (EVP_PKEY_get_bn_param(key, name, &number) != 1) return false;
  const bool written = BN_bn2binpad(number, out, 32) == 32;
  BN_clear_free(number);
  return written;
}

}  // namespace

std::optional<P256KeyPair> P256GenerateKeyPair() {
  const UniqueEvpKey key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
  P256KeyPair pair;
  if (!key || !ReadNumber(key.get(), OSSL_PKEY_PARAM_PRIV_KEY, pair.secret.data()) ||
      !ReadNumber(key.get(), OSSL_PKEY_PARAM_EC_PUB_X, pair.public_key.data()) ||
      !ReadNumber(key.get(), OSSL_PKEY_PARAM_EC_PUB_Y, pair.public_key.data() + 32)) {
    return std::nullopt;
  }
  return pair;
}

std::optional<P256Signature> P256Sign(const P256KeyPair& key, const Sha256Digest& digest) {
  const UniqueEvpKey pair = P256EvpKey(key.public_key, &key.secret);
  const UniqueEvpContext context = P256DigestContext(pair.get(), true);
  std::size_t length = 0;
  if (!context || EVP_PKEY_sign(context.get(), nullptr, &length, digest.data(), digest.size()) != 1) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> der(length);
  if (EVP_PKEY_sign(context.get(), der.data(), &length, digest.data(), digest.size()) != 1) return std::nullopt;
  der.resize(length);
  return P256SignatureFromDer(der);
}

}  // namespace launcher
