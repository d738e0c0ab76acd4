// libcrypto's EVP interface. The key is made from its parameters (the curve's name and the
// uncompressed point, which libcrypto checks lies on the curve); the signature's two numbers
// become the DER sequence EVP_PKEY_verify takes.
#include "launcher/tools/ecdsa_p256_posix.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/param_build.h>

#include <algorithm>

namespace launcher {
namespace {

// Checks P-256 signatures by turning plain 32-byte numbers into the objects libcrypto works on.
// P256Verify builds a key, a context from that key and a DER signature, then hands them to
// EVP_PKEY_verify. A failed step yields a null pointer or an empty vector, which the next step or
// the final test catches. The secret and sign parameters and P256SignatureFromDer serve the
// signing direction, which P256Verify does not use.
constexpr char kCurveName[] = "prime256v1";  // libcrypto's name of P-256
constexpr std::uint8_t kUncompressedPoint = 0x04;
constexpr int kNumberBytes = 32;

struct ParamBuilderDeleter {
  void operator()(OSSL_PARAM_BLD* builder) const { OSSL_PARAM_BLD_free(builder); }
};
struct ParamsDeleter {
  void operator()(OSSL_PARAM* params) const { OSSL_PARAM_free(params); }
};
struct BignumDeleter {
  // Wipes the number before freeing it, because P256EvpKey also keeps the secret scalar in a
  // UniqueBignum.
  void operator()(BIGNUM* number) const { BN_clear_free(number); }
};
struct SignatureDeleter {
  void operator()(ECDSA_SIG* signature) const { ECDSA_SIG_free(signature); }
};
using UniqueBignum = std::unique_ptr<BIGNUM, BignumDeleter>;

UniqueBignum Number(const std::uint8_t* big_endian) {
  return UniqueBignum(BN_bin2bn(big_endian, kNumberBytes, nullptr));
}

bool WriteNumber(const BIGNUM* number, std::uint8_t* out) {
  // Pads with leading zeros to the fixed width, so 5 becomes 31 zero bytes and 05; a number that
  // needs more than 32 bytes fails.
  return number != nullptr && BN_bn2binpad(number, out, kNumberBytes) == kNumberBytes;
}

}  // namespace

// Makes a public key, or a key pair when `secret` is given; the public half is not computed from
// the secret, so the caller passes both. Null on failure.
UniqueEvpKey P256EvpKey(const P256PublicKey& key, const std::array<std::uint8_t, 32>* secret) {
  std::array<std::uint8_t, 1 + sizeof(P256PublicKey)> point{kUncompressedPoint};
  std::copy(key.begin(), key.end(), point.begin() + 1);
  const std::unique_ptr<OSSL_PARAM_BLD, ParamBuilderDeleter> builder(OSSL_PARAM_BLD_new());
  if (!builder || OSSL_PARAM_BLD_push_utf8_string(builder.get(), OSSL_PKEY_PARAM_GROUP_NAME, kCurveName, 0) != 1 ||
      OSSL_PARAM_BLD_push_octet_string(builder.get(), OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size()) != 1) {
    return nullptr;
  }
  // Declared outside the block because the builder keeps only a pointer to the number until
  // OSSL_PARAM_BLD_to_param copies it; the same holds for `point`.
  UniqueBignum scalar;
  if (secret != nullptr) {
    scalar = Number(secret->data());
    if (!scalar || OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_PRIV_KEY, scalar.get()) != 1) return nullptr;
  }
  const std::unique_ptr<OSSL_PARAM, ParamsDeleter> params(OSSL_PARAM_BLD_to_param(builder.get()));
  const UniqueEvpContext context(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
  EVP_PKEY* made = nullptr;
  if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1 ||
      EVP_PKEY_fromdata(context.get(), &made, secret != nullptr ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY,
                        params.get()) != 1) {
    return nullptr;
  }
  return UniqueEvpKey(made);
}

UniqueEvpContext P256DigestContext(EVP_PKEY* key, bool sign) {
  // Lets a caller pass on the result of a failed P256EvpKey unchecked, as P256Verify does.
  if (key == nullptr) return nullptr;
  UniqueEvpContext context(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
  if (!context) return nullptr;
  const int started = sign ? EVP_PKEY_sign_init(context.get()) : EVP_PKEY_verify_init(context.get());
  // The input is a SHA-256 digest, signed as it is; libcrypto then also checks its length.
  if (started != 1 || EVP_PKEY_CTX_set_signature_md(context.get(), EVP_sha256()) != 1) return nullptr;
  return context;
}

std::vector<std::uint8_t> DerFromP256Signature(const P256Signature& signature) {
  const std::unique_ptr<ECDSA_SIG, SignatureDeleter> numbers(ECDSA_SIG_new());
  UniqueBignum r = Number(signature.data());
  UniqueBignum s = Number(signature.data() + kNumberBytes);
  // ECDSA_SIG_set0 takes the numbers over only when it succeeds, so until then r and s must stay
  // owned here.
  if (!numbers || !r || !s || ECDSA_SIG_set0(numbers.get(), r.get(), s.get()) != 1) return {};
  r.release();  // the signature owns both numbers now
  s.release();
  // The first call only measures, since DER length varies with the numbers: r = s = 1 takes 8
  // bytes, and the longest P-256 signature takes 72.
  const int length = i2d_ECDSA_SIG(numbers.get(), nullptr);
  if (length <= 0) return {};
  std::vector<std::uint8_t> der(static_cast<std::size_t>(length));
  // i2d_ECDSA_SIG moves this pointer past what it wrote, so it gets a separate variable.
  unsigned char* out = der.data();
  return i2d_ECDSA_SIG(numbers.get(), &out) == length ? der : std::vector<std::uint8_t>();
}

// Gives nothing when the DER does not parse or either number does not fit in 32 bytes.
std::optional<P256Signature> P256SignatureFromDer(const std::vector<std::uint8_t>& der) {
  const unsigned char* in = der.data();
  const std::unique_ptr<ECDSA_SIG, SignatureDeleter> numbers(
      d2i_ECDSA_SIG(nullptr, &in, static_cast<long>(der.size())));
  P256Signature signature{};
  if (!numbers || !WriteNumber(ECDSA_SIG_get0_r(numbers.get()), signature.data()) ||
      !WriteNumber(ECDSA_SIG_get0_s(numbers.get()), signature.data() + kNumberBytes)) {
    return std::nullopt;
  }
  return signature;
}

bool P256Verify(const P256PublicKey& key, const Sha256Digest& digest, const P256Signature& signature) {
  const UniqueEvpKey public_key = P256EvpKey(key, nullptr);
  const UniqueEvpContext context = P256DigestContext(public_key.get(), false);
  const std::vector<std::uint8_t> der = DerFromP256Signature(signature);
  // EVP_PKEY_verify returns 0 for a mismatch and may return a negative value for an error, so only
  // exactly 1 counts as valid.
  return context && !der.empty() &&
         EVP_PKEY_verify(context.get(), der.data(), der.size(), digest.data(), digest.size()) == 1;
}

}  // namespace launcher
