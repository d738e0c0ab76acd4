// The signature check on programs signed at build time with certificates made for the tests
// (testing/signing/make_signed_programs.sh) and on an unsigned one.
//
// Wine's WinVerifyTrust answers an unsigned file as Windows does, but accepts a self-signed chain
// (measured: it answers 0 for one). Under Wine these tests therefore prove our part: the answer
// passed on, the signer read from the signature, the rule on its name. That the chain must lead to
// a root Windows trusts is proven only on Windows, where the self-made "Microsoft Corporation" is
// refused.
#include <windows.h>
#include <wintrust.h>

#include <gtest/gtest.h>

#include "launcher/platform/code_signature.h"
#include "launcher/settings/folders.h"
#include "testing/processes.h"

namespace launcher {
namespace {

bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

std::filesystem::path Signed(const char* name) { return ExeFolder() / "signed-programs" / name; }

TEST(CodeSignature, AnUnsignedProgramHasNoSignature) {
  const CodeSignature signature = ReadCodeSignature(testing_support::TestChildPath());
  EXPECT_EQ(signature.trust_status, static_cast<std::int32_t>(TRUST_E_NOSIGNATURE));
  EXPECT_EQ(signature.signer, "");
  EXPECT_FALSE(SignedByMicrosoft(testing_support::TestChildPath()));
}

TEST(CodeSignature, ASignerOtherThanMicrosoftIsRefused) {
  const CodeSignature signature = ReadCodeSignature(Signed("other_signer.exe"));
  EXPECT_EQ(signature.signer, "Orvane Test Signer");
  if (UnderWine()) {
    EXPECT_EQ(signature.trust_status, 0) << "so only the signer's name refuses it here";
  }
  EXPECT_FALSE(SignedByMicrosoft(Signed("other_signer.exe")));
}

TEST(CodeSignature, MicrosoftsNameOnASelfMadeCertificateNeedsTheChainCheck) {
  const CodeSignature signature = ReadCodeSignature(Signed("microsoft_named.exe"));
  EXPECT_EQ(signature.signer, "Microsoft Corporation");
  if (UnderWine()) {
    EXPECT_EQ(signature.trust_status, 0);
    EXPECT_TRUE(SignedByMicrosoft(Signed("microsoft_named.exe")));  // the name rule alone lets it through
  } else {
    EXPECT_NE(signature.trust_status, 0);
    EXPECT_FALSE(SignedByMicrosoft(Signed("microsoft_named.exe")));
  }
}

TEST(CodeSignature, AMissingFileIsNotSigned) {
  EXPECT_NE(ReadCodeSignature(Signed("no_such_program.exe")).trust_status, 0);
  EXPECT_FALSE(SignedByMicrosoft(Signed("no_such_program.exe")));
}

}  // namespace
}  // namespace launcher
