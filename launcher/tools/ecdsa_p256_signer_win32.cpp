// CNG (BCrypt): a key pair generated and finalised on the P-256 provider and exported as its
// BCRYPT_ECCPRIVATE_BLOB (the header, then x, y and the private scalar); BCryptSignHash gives r
// and s as they are.
#include <cstring>
#include <vector>

#include "launcher/tools/ecdsa_p256_signer.h"
#include "launcher/tools/ecdsa_p256_win32.h"

namespace launcher {

std::optional<P256KeyPair> P256GenerateKeyPair() {
  const UniqueAlgorithmProvider provider = OpenP256Provider();
  // Declared after the provider, so it is destroyed first: the key handle goes before the
  // algorithm handle it was made from.
  UniqueCngKey key;
  // CNG will not use or export a generated key until it is finalised, so both calls must succeed
  // in this order.
  if (!provider || !CngSucceeded(BCryptGenerateKeyPair(provider.Get(), key.Put(), 256, 0)) ||
      !CngSucceeded(BCryptFinalizeKeyPair(key.Get(), 0))) {
    return std::nullopt;
  }
  P256KeyPair pair;
  // 8 bytes of header, 64 of x and y, 32 of scalar: 104 in all. The export must fill exactly that,
  // because the copies below rely on these offsets.
  std::vector<UCHAR> blob(sizeof(BCRYPT_ECCKEY_BLOB) + pair.public_key.size() + pair.secret.size());
  ULONG written = 0;
  const bool exported = CngSucceeded(BCryptExportKey(key.Get(), nullptr, BCRYPT_ECCPRIVATE_BLOB, blob.data(),
                                                     static_cast<ULONG>(blob.size()), &written, 0)) &&
                        written == blob.size();
  if (exported) {
    const UCHAR* numbers = blob.data() + sizeof(BCRYPT_ECCKEY_BLOB);
    std::memcpy(pair.public_key.data(), numbers, pair.public_key.size());
    std::memcpy(pair.secret.data(), numbers + pair.public_key.size(), pair.secret.size());
  }
  // The blob holds the private scalar in the clear, so it is wiped before either return, whether
  // or not the export succeeded.
  SecureZeroMemory(blob.data(), blob.size());
  if (!exported) return std::nullopt;
  return pair;
}

std::optional<P256Signature> P256Sign(const P256KeyPair& key, const Sha256Digest& digest) {
  const UniqueAlgorithmProvider provider = OpenP256Provider();
  if (!provider) return std::nullopt;
  const UniqueCngKey pair = ImportP256Key(provider.Get(), key.public_key, &key.secret);
  P256Signature signature{};
  ULONG written = 0;
  // A null key covers a refused import. The length test then accepts only a result that fills r
  // and s completely.
  if (!pair ||
      !CngSucceeded(BCryptSignHash(pair.Get(), nullptr, const_cast<PUCHAR>(digest.data()),
                                   static_cast<ULONG>(digest.size()), signature.data(),
                                   static_cast<ULONG>(signature.size()), &written, 0)) ||
      written != signature.size()) {
    return std::nullopt;
  }
  return signature;
}

}  // namespace launcher
