// libcrypto's EVP digest interface.
#include <openssl/evp.h>

#include "launcher/tools/sha256_hasher.h"

namespace launcher {

struct Sha256Hasher::State {
  EVP_MD_CTX* context = nullptr;
  bool ok = false;
  // EVP_MD_CTX_free accepts null, so a failed allocation needs no check here.
  ~State() { EVP_MD_CTX_free(context); }
};

Sha256Hasher::Sha256Hasher() : state_(std::make_unique<State>()) {
  state_->context = EVP_MD_CTX_new();
  state_->ok = state_->context != nullptr && EVP_DigestInit_ex(state_->context, EVP_sha256(), nullptr) == 1;
}

Sha256Hasher::~Sha256Hasher() = default;

bool Sha256Hasher::Update(const void* data, std::size_t length) {
  // ok is sticky: after one failure no later call reaches libcrypto. An empty piece succeeds
  // without touching data, which may then be null.
  state_->ok = state_->ok && (length == 0 || EVP_DigestUpdate(state_->context, data, length) == 1);
  return state_->ok;
}

bool Sha256Hasher::Finish(Sha256Digest& digest) {
  unsigned int written = 0;
  const bool ok =
      state_->ok && EVP_DigestFinal_ex(state_->context, digest.data(), &written) == 1 && written == digest.size();
  // Cleared even on success, so a later Update or Finish returns false instead of using a
  // finalized context.
  state_->ok = false;
  return ok;
}

}  // namespace launcher
