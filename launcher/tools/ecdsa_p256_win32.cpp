// CNG (BCrypt): the key imported as a BCRYPT_ECCPUBLIC_BLOB (the header, then x and y) and
// BCryptVerifySignature over the digest with the signature's r and s as they are.
#include "launcher/tools/ecdsa_p256_win32.h"

#include <cstring>
#include <vector>

namespace launcher {

UniqueAlgorithmProvider OpenP256Provider() {
  UniqueAlgorithmProvider provider;
  if (!CngSucceeded(BCryptOpenAlgorithmProvider(provider.Put(), BCRYPT_ECDSA_P256_ALGORITHM, nullptr, 0))) {
    provider.Reset();
  }
  return provider;
}

UniqueCngKey ImportP256Key(BCRYPT_ALG_HANDLE provider, const P256PublicKey& key,
                           const std::array<std::uint8_t, 32>* secret) {
  BCRYPT_ECCKEY_BLOB header{};
  header.dwMagic = secret != nullptr ? BCRYPT_ECDSA_PRIVATE_P256_MAGIC : BCRYPT_ECDSA_PUBLIC_P256_MAGIC;
  header.cbKey = 32;
  std::vector<UCHAR> blob(sizeof(header) + key.size() + (secret != nullptr ? secret->size() : 0));
  std::memcpy(blob.data(), &header, sizeof(header));
  std::memcpy(blob.data() + sizeof(header), key.data(), key.size());
  if (secret != nullptr) std::memcpy(blob.data() + sizeof(header) + key.size(), secret->data(), secret->size());
  UniqueCngKey imported;
  const NTSTATUS status =
      BCryptImportKeyPair(provider, nullptr, secret != nullptr ? BCRYPT_ECCPRIVATE_BLOB : BCRYPT_ECCPUBLIC_BLOB,
                          imported.Put(), blob.data(), static_cast<ULONG>(blob.size()), 0);
  SecureZeroMemory(blob.data(), blob.size());
  if (!CngSucceeded(status)) imported.Reset();
  return imported;
}

bool P256Verify(const P256PublicKey& key, const Sha256Digest& digest, const P256Signature& signature) {
  const UniqueAlgorithmProvider provider = OpenP256Provider();
  if (!provider) return false;
  const UniqueCngKey public_key = ImportP256Key(provider.Get(), key, nullptr);
  // CNG takes the buffers as non-const; it does not write to them.
  return public_key &&
         CngSucceeded(BCryptVerifySignature(public_key.Get(), nullptr, const_cast<PUCHAR>(digest.data()),
                                            static_cast<ULONG>(digest.size()), const_cast<PUCHAR>(signature.data()),
                                            static_cast<ULONG>(signature.size()), 0));
}

}  // namespace launcher
