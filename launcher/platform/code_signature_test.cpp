// The rule the runtime installer must pass, on signatures as the platform would read them. Wine
// trusts any self-made certificate, so only here is an untrusted "Microsoft Corporation" seen.
#include "launcher/platform/code_signature.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

// WinVerifyTrust's answers, as signed 32-bit values.
constexpr std::int32_t kNoSignature = static_cast<std::int32_t>(0x800B0100);    // TRUST_E_NOSIGNATURE
constexpr std::int32_t kUntrustedRoot = static_cast<std::int32_t>(0x800B0109);  // CERT_E_UNTRUSTEDROOT
constexpr std::int32_t kBadDigest = static_cast<std::int32_t>(0x80096010);      // TRUST_E_BAD_DIGEST

TEST(CodeSignature, OnlyATrustedSignatureOfMicrosoftCorporationPasses) {
  const struct {
    CodeSignature signature;
    bool passes;
  } cases[] = {
      {{0, "Microsoft Corporation"}, true},
      {{kUntrustedRoot, "Microsoft Corporation"}, false},  // a self-made certificate with the name
      {{kBadDigest, "Microsoft Corporation"}, false},      // signed, then changed
      {{kNoSignature, ""}, false},
      {{kSignatureNotVerified, "Microsoft Corporation"}, false},
      {{0, "Microsoft Corporation Ltd"}, false},
      {{0, "microsoft corporation"}, false},
      {{0, "Microsoft Corporation "}, false},
      {{0, "Contoso Software"}, false},
      {{0, ""}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsMicrosoftSignature(c.signature), c.passes)
        << c.signature.trust_status << " \"" << c.signature.signer << "\"";
  }
}

}  // namespace
}  // namespace launcher
