#include <windows.h>
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include "launcher/platform/code_signature.h"
#include "launcher/platform/long_path_win32.h"
#include "launcher/platform/wide_text_win32.h"

namespace launcher {
namespace {

constexpr DWORD kNameUnits = 256;

// One verification whose provider state is kept for reading the signer afterwards; the state is
// released by a second call with the close action, which the destructor makes.
class TrustVerification {
 public:
  explicit TrustVerification(const std::wstring& path) {
    file_.cbStruct = sizeof(file_);
    file_.pcwszFilePath = path.c_str();
    data_.cbStruct = sizeof(data_);
    data_.dwUIChoice = WTD_UI_NONE;
    data_.fdwRevocationChecks = WTD_REVOKE_NONE;
    data_.dwUnionChoice = WTD_CHOICE_FILE;
    data_.pFile = &file_;
    data_.dwStateAction = WTD_STATEACTION_VERIFY;
    status_ = Call();
  }
  ~TrustVerification() {
    data_.dwStateAction = WTD_STATEACTION_CLOSE;
    Call();
  }
  TrustVerification(const TrustVerification&) = delete;
  TrustVerification& operator=(const TrustVerification&) = delete;

  LONG status() const { return status_; }
  HANDLE state() const { return data_.hWVTStateData; }

 private:
  // INVALID_HANDLE_VALUE as the window: there is no interactive user to ask.
  LONG Call() {
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    return WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data_);
  }

  WINTRUST_FILE_INFO file_ = {};
  WINTRUST_DATA data_ = {};
  LONG status_ = 0;
};

// The subject's common name of the certificate that made the first signature.
std::string SignerName(HANDLE state) {
  if (state == nullptr) return {};
  CRYPT_PROVIDER_DATA* provider = WTHelperProvDataFromStateData(state);
  CRYPT_PROVIDER_SGNR* signer = provider ? WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0) : nullptr;
  CRYPT_PROVIDER_CERT* certificate = signer ? WTHelperGetProvCertFromChain(signer, 0) : nullptr;
  if (certificate == nullptr || certificate->pCert == nullptr) return {};
  wchar_t name[kNameUnits] = {};
  const DWORD units = CertGetNameStringW(certificate->pCert, CERT_NAME_ATTR_TYPE, 0,
                                         const_cast<char*>(szOID_COMMON_NAME), name, kNameUnits);
  return units > 1 ? Utf8FromWide(std::wstring_view(name, units - 1)) : std::string();  // units count the null
}

}  // namespace

CodeSignature ReadCodeSignature(const std::filesystem::path& file) {
  const std::wstring path = Win32Path(file);
  const TrustVerification verification(path);
  CodeSignature signature;
  signature.trust_status = static_cast<std::int32_t>(verification.status());
  signature.signer = SignerName(verification.state());
  return signature;
}

}  // namespace launcher
