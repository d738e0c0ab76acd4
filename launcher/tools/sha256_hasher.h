// The platform's SHA-256 service (CNG on Windows, libcrypto elsewhere) behind one small class.
#ifndef ORVANE_LAUNCHER_TOOLS_SHA256_HASHER_H
#define ORVANE_LAUNCHER_TOOLS_SHA256_HASHER_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace launcher {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256Hasher {
 public:
  Sha256Hasher();  // on failure every operation below returns false
  ~Sha256Hasher();
  Sha256Hasher(const Sha256Hasher&) = delete;
  Sha256Hasher& operator=(const Sha256Hasher&) = delete;

  bool Update(const void* data, std::size_t length);
  // Ends the hash; the hasher takes no more data afterwards.
  bool Finish(Sha256Digest& digest);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace launcher

#endif
