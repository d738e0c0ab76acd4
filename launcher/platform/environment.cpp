/*
 * Looks a variable up by scanning "NAME=value" entries from the front, so the first entry with a
 * matching name wins; letter case is ignored in Windows builds only.
 */
#include "launcher/platform/environment.h"

#include <cwctype>

namespace launcher {
namespace {

#ifdef _WIN32
constexpr bool kNamesIgnoreCase = true;
#else
constexpr bool kNamesIgnoreCase = false;
#endif

bool SameName(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const bool same = kNamesIgnoreCase ? std::towupper(a[i]) == std::towupper(b[i]) : a[i] == b[i];
    if (!same) return false;
  }
  return true;
}

}  // namespace

std::optional<std::wstring> FindEnvironmentValue(const std::vector<std::wstring>& environment, std::wstring_view name) {
  for (const std::wstring& entry : environment) {
    // Windows keeps per-drive folders as "=C:=C:\..."; the name never starts at a leading '='.
    const std::size_t equals = entry.find(L'=', 1);
    // An entry without a later '=', an empty one included, has no name to compare.
    if (equals == std::wstring::npos) continue;
    // Cut at the first such '=', so "A=b=c" gives "b=c".
    if (SameName(std::wstring_view(entry).substr(0, equals), name)) return entry.substr(equals + 1);
  }
  return std::nullopt;
}

}  // namespace launcher
