// CreateFileW with CREATE_NEW (which refuses whatever stands at the place, a link included), then,
// before any byte is written, a protected access list with one entry: full access for the user
// this process runs as. Nothing is inherited from the folder, so administrators and other users
// get no access, as with mode 0600.
#include <windows.h>
// windows.h first: aclapi.h relies on its types.
#include <aclapi.h>

#include <vector>

#include "cli/owner_only_file_win32.h"
#include "launcher/platform/file_calls_win32.h"
#include "launcher/platform/system_message_win32.h"

namespace cli {
namespace {

// ERROR_SUCCESS when only the current user may use `file` from now on.
DWORD RestrictToCurrentUser(HANDLE file) {
  std::vector<BYTE> storage;
  const PACL acl = CurrentUserOnlyAcl(storage);
  if (acl == nullptr) return GetLastError();
  return SetSecurityInfo(file, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                         nullptr, acl, nullptr);
}

DWORD WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD piece = bytes.size() > 0x10000000 ? 0x10000000 : static_cast<DWORD>(bytes.size());
    if (!WriteFile(file, bytes.data(), piece, &written, nullptr)) return GetLastError();
    if (written == 0) return ERROR_WRITE_FAULT;
    bytes.remove_prefix(written);
  }
  return FlushFileBuffers(file) ? ERROR_SUCCESS : GetLastError();
}

}  // namespace

std::vector<BYTE> CurrentUser() {
  launcher::UniqueHandle token;
  DWORD size = 0;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Put())) return {};
  GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
  std::vector<BYTE> user(size);
  if (size == 0 || !GetTokenInformation(token.Get(), TokenUser, user.data(), size, &size)) return {};
  return user;
}

PACL CurrentUserOnlyAcl(std::vector<BYTE>& storage) {
  const std::vector<BYTE> user = CurrentUser();
  if (user.empty()) return nullptr;
  PSID sid = reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid;
  const DWORD size = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid) - sizeof(DWORD);
  storage.assign(size, 0);
  auto* acl = reinterpret_cast<PACL>(storage.data());
  if (!InitializeAcl(acl, size, ACL_REVISION) || !AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, sid)) {
    return nullptr;
  }
  return acl;
}

bool WriteNewOwnerOnlyFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  launcher::UniqueFileHandle handle =
      launcher::CreateFileAt(file, GENERIC_WRITE | WRITE_DAC, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);
  if (!handle) {
    error = launcher::SystemMessage(GetLastError());
    return false;
  }
  DWORD result = RestrictToCurrentUser(handle.Get());
  if (result == ERROR_SUCCESS) result = WriteAll(handle.Get(), bytes);
  handle.Reset();
  if (result == ERROR_SUCCESS) return true;
  error = launcher::SystemMessage(result);
  launcher::DeleteFileAt(file);
  return false;
}

}  // namespace cli
