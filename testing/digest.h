// Digests of fixture bytes, for handing to the checks as the expected values.
#ifndef ORVANE_TESTING_DIGEST_H
#define ORVANE_TESTING_DIGEST_H

#include <string>

#include "launcher/tools/sha256.h"

namespace testing_support {

inline std::string DigestOf(const std::string& bytes) {
  return launcher::Sha256Hex(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

}  // namespace testing_support

#endif
