#include <windows.h>

#include "launcher/platform/utf8.h"
#include "launcher/report/profile_folder.h"

namespace launcher {

ProfileFolderRule ProfileRuleFor(const std::filesystem::path& profile) {
  const std::filesystem::path folder = profile.lexically_normal();
  if (folder.relative_path().empty()) return {};
  std::string text = PathToUtf8(folder);
  while (text.size() > 1 && (text.back() == '\\' || text.back() == '/')) text.pop_back();
  return {text, true};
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
