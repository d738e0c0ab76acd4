// What the verifier and the signer share of CNG: the P-256 provider and keys imported from the
// plain numbers as ECC blobs, each released by its owner.
#ifndef ORVANE_LAUNCHER_TOOLS_ECDSA_P256_WIN32_H
#define ORVANE_LAUNCHER_TOOLS_ECDSA_P256_WIN32_H

#include <windows.h>
// windows.h first: bcrypt.h relies on its types.
#include <bcrypt.h>

#include <array>
#include <cstdint>

#include "launcher/platform/unique_handle_win32.h"
#include "launcher/tools/ecdsa_p256.h"

namespace launcher {

struct AlgorithmProviderTraits {
  using Type = BCRYPT_ALG_HANDLE;
  static Type Empty() { return nullptr; }
  static void Close(Type provider) { ::BCryptCloseAlgorithmProvider(provider, 0); }
};
using UniqueAlgorithmProvider = BasicUniqueHandle<AlgorithmProviderTraits>;

struct CngKeyTraits {
  using Type = BCRYPT_KEY_HANDLE;
  static Type Empty() { return nullptr; }
  static void Close(Type key) { ::BCryptDestroyKey(key); }
};
using UniqueCngKey = BasicUniqueHandle<CngKeyTraits>;

inline bool CngSucceeded(NTSTATUS status) { return status >= 0; }

// BCryptOpenAlgorithmProvider(BCRYPT_ECDSA_P256_ALGORITHM); empty when the system has none.
UniqueAlgorithmProvider OpenP256Provider();

// The point `key` (BCRYPT_ECCPUBLIC_BLOB) or, with `secret`, the pair (BCRYPT_ECCPRIVATE_BLOB);
// empty when CNG refuses them.
UniqueCngKey ImportP256Key(BCRYPT_ALG_HANDLE provider, const P256PublicKey& key,
                           const std::array<std::uint8_t, 32>* secret);

}  // namespace launcher

#endif
