// The player's profile folder, written as "%USERPROFILE%" wherever it appears in a text of the
// problem report, so that the report does not carry the player's account name. Paths in logs come
// from many writers: the launcher's own lines, CMake (which writes "C:/Users/..."), tools that
// double their backslashes. So a separator of the folder matches any run of separators in the
// text, and on Windows "\" and "/" are alike and letters are compared without case, as Windows
// compares names. A match counts only where the folder's name ends: "/home/al" is not hidden in
// "/home/alice".
//
// Defined in profile_folder.cpp (the matching) and profile_folder_posix.cpp /
// profile_folder_win32.cpp (the platform's rule and letter case).
#ifndef ORVANE_LAUNCHER_REPORT_PROFILE_FOLDER_H
#define ORVANE_LAUNCHER_REPORT_PROFILE_FOLDER_H

#include <filesystem>
#include <string>
#include <string_view>

namespace launcher {

inline constexpr char kProfilePlaceholder[] = "%USERPROFILE%";

struct ProfileFolderRule {
  std::string folder;          // UTF-8, without a trailing separator; empty: nothing is hidden
  bool windows_paths = false;  // letters without case; "\" and "/" are both separators
};

// The platform's rule for this profile folder. A folder that is only a root ("/", "C:\") or empty
// gives an empty rule: hiding it would rewrite every path.
ProfileFolderRule ProfileRuleFor(const std::filesystem::path& profile);

// The text with every occurrence of the folder replaced by kProfilePlaceholder. Bytes that are
// not UTF-8 (tool output in another code page) are kept and never match a letter outside ASCII.
std::string HideProfileFolder(std::string_view text, const ProfileFolderRule& rule);

// The upper case of a letter as the platform's file names compare it (Windows' own table); ASCII
// only on POSIX, where names are compared exactly anyway.
char32_t UpperCaseForNames(char32_t letter);

}  // namespace launcher

#endif
