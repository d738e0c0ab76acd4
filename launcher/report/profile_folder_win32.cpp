#include <windows.h>

#include <algorithm>
#include <string>

#include "launcher/platform/utf8.h"
#include "launcher/report/profile_folder.h"

namespace launcher {
namespace {

std::wstring WithoutTrailingSeparators(std::wstring text) {
  while (text.size() > 1 && (text.back() == L'\\' || text.back() == L'/')) text.pop_back();
  return text;
}

// The folder's 8.3 short name, as older tools and some system calls give it ("C:\Users\JOHNAT~1");
// empty when the volume keeps none or the folder is not there.
std::wstring ShortName(const std::wstring& folder) {
  std::wstring buffer(MAX_PATH, L'\0');
  DWORD length = GetShortPathNameW(folder.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
  if (length >= buffer.size()) {
    buffer.assign(length, L'\0');
    length = GetShortPathNameW(folder.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
  }
  if (length == 0 || length >= buffer.size()) return {};
  buffer.resize(length);
  return WithoutTrailingSeparators(buffer);
}

// The folder's bytes in a code page, as a console tool prints it; empty when the code page cannot
// spell it exactly.
std::string InCodePage(const std::wstring& folder, UINT code_page) {
  BOOL lossy = FALSE;
  const int length = WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, folder.data(),
                                         static_cast<int>(folder.size()), nullptr, 0, nullptr, &lossy);
  if (length <= 0 || lossy) return {};
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, folder.data(), static_cast<int>(folder.size()), bytes.data(),
                      length, nullptr, &lossy);
  return lossy ? std::string() : bytes;
}

void AddSpelling(std::vector<std::string>& folders, std::string spelling) {
  if (!spelling.empty() && std::find(folders.begin(), folders.end(), spelling) == folders.end()) {
    folders.push_back(std::move(spelling));
  }
}

}  // namespace

ProfileFolderRule ProfileRuleFor(const std::filesystem::path& profile) {
  const std::filesystem::path folder = profile.lexically_normal();
  if (folder.relative_path().empty()) return {};
  const std::wstring wide = WithoutTrailingSeparators(folder.native());
  ProfileFolderRule rule{{}, true};
  AddSpelling(rule.folders, PathToUtf8(wide));
  AddSpelling(rule.folders, PathToUtf8(ShortName(wide)));
  // A name past ASCII reaches a log in the code page a tool writes in.
  for (const UINT code_page : {CP_ACP, CP_OEMCP}) AddSpelling(rule.folders, InCodePage(wide, code_page));
  return rule;
}

// CharUpperBuffW maps UTF-16 units with the system's table, the one file names are compared by; a
// letter outside the Basic Multilingual Plane is left as it is, as NTFS leaves it.
char32_t UpperCaseForNames(char32_t letter) {
  if (letter > 0xFFFF || (letter >= 0xD800 && letter <= 0xDFFF)) return letter;
  wchar_t unit = static_cast<wchar_t>(letter);
  CharUpperBuffW(&unit, 1);
  return unit;
}

}  // namespace launcher
