/*
 * Accepts a program only when the system trusts its signature and the signer's name matches byte
 * for byte.
 */
#include "launcher/platform/code_signature.h"

namespace launcher {

bool IsMicrosoftSignature(const CodeSignature& signature) {
  return signature.trust_status == 0 && signature.signer == "Microsoft Corporation";
}

bool SignedByMicrosoft(const std::filesystem::path& file) { return IsMicrosoftSignature(ReadCodeSignature(file)); }

}  // namespace launcher
