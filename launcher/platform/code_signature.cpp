#include "launcher/platform/code_signature.h"

namespace launcher {

bool SignedByMicrosoft(const std::filesystem::path& file) {
  const CodeSignature signature = ReadCodeSignature(file);
  return signature.trust_status == 0 && signature.signer == "Microsoft Corporation";
}

}  // namespace launcher
