#include <windows.h>
#include <shellapi.h>

#include "launcher/platform/shell_open.h"
#include "launcher/platform/wide_text_win32.h"

namespace launcher {
namespace {

void Open(const wchar_t* target, const wchar_t* working_folder) {
  ShellExecuteW(nullptr, L"open", target, nullptr, working_folder, SW_SHOW);  // the result is not examined
}

}  // namespace

void OpenWithShell(const std::filesystem::path& file) {
  const std::wstring folder = file.parent_path().wstring();
  Open(file.c_str(), folder.c_str());
}

void ShellOpen(const std::filesystem::path& target) { Open(target.c_str(), nullptr); }

void ShellOpenAddress(const std::string& address) { Open(WideFromUtf8(address).c_str(), nullptr); }

}  // namespace launcher
