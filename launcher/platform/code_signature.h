// Who signed a program, and whether the system trusts that signature: the launcher runs the
// Microsoft runtime installer it downloaded only when Microsoft signed it.
//
// Defined in code_signature.cpp (the Microsoft rule) and code_signature_win32.cpp /
// code_signature_posix.cpp (reading the signature).
#ifndef ORVANE_LAUNCHER_PLATFORM_CODE_SIGNATURE_H
#define ORVANE_LAUNCHER_PLATFORM_CODE_SIGNATURE_H

#include <cstdint>
#include <filesystem>
#include <string>

namespace launcher {

// The answer of a platform that has no Authenticode (the POSIX layer): nothing is verified.
inline constexpr std::int32_t kSignatureNotVerified = -1;

struct CodeSignature {
  // Windows: WinVerifyTrust's answer for the file's Authenticode signature and its certificate
  // chain, 0 when both are trusted (TRUST_E_NOSIGNATURE for an unsigned file, for example).
  std::int32_t trust_status = kSignatureNotVerified;
  // The common name in the subject of the signing certificate (UTF-8); empty when the file has
  // no signature whose signer could be read.
  std::string signer;
};

// Checks the file's embedded signature without any user interface. Certificate revocation is not
// asked about: that asks the certificate authorities' servers and fails where they cannot be
// reached; the chain's trust and the signer's name are what decide.
CodeSignature ReadCodeSignature(const std::filesystem::path& file);

// The rule on what was read: the system trusts the signature and its chain, and the signer is
// exactly "Microsoft Corporation". A name alone is no proof: anyone can make a certificate that
// says so, which only the system's trust turns away.
bool IsMicrosoftSignature(const CodeSignature& signature);

// IsMicrosoftSignature of the file's signature.
bool SignedByMicrosoft(const std::filesystem::path& file);

}  // namespace launcher

#endif
