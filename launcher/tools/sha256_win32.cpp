// CNG (BCrypt): the "SHA256" provider and one hash object per hasher, both released by the
// state's destructor whatever happened before.
#include <windows.h>
// windows.h first: bcrypt.h relies on its types.
#include <bcrypt.h>

#include "launcher/tools/sha256_hasher.h"

namespace launcher {
namespace {

bool Succeeded(NTSTATUS status) { return status >= 0; }

}  // namespace

struct Sha256Hasher::State {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  bool ok = false;
  ~State() {
    if (hash != nullptr) BCryptDestroyHash(hash);
    if (algorithm != nullptr) BCryptCloseAlgorithmProvider(algorithm, 0);
  }
};

Sha256Hasher::Sha256Hasher() : state_(std::make_unique<State>()) {
  state_->ok = Succeeded(BCryptOpenAlgorithmProvider(&state_->algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)) &&
               Succeeded(BCryptCreateHash(state_->algorithm, &state_->hash, nullptr, 0, nullptr, 0, 0));
}

Sha256Hasher::~Sha256Hasher() = default;

bool Sha256Hasher::Update(const void* data, std::size_t length) {
  // BCryptHashData takes a 32-bit count; feed larger buffers in pieces.
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (state_->ok && length > 0) {
    const ULONG piece = length > 0x40000000 ? 0x40000000 : static_cast<ULONG>(length);
    state_->ok = Succeeded(BCryptHashData(state_->hash, const_cast<PUCHAR>(bytes), piece, 0));
    bytes += piece;
    length -= piece;
  }
  return state_->ok;
}

bool Sha256Hasher::Finish(Sha256Digest& digest) {
  const bool ok =
      state_->ok && Succeeded(BCryptFinishHash(state_->hash, digest.data(), static_cast<ULONG>(digest.size()), 0));
  state_->ok = false;
  return ok;
}

}  // namespace launcher
