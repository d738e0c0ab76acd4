// The player's profile folder, written as "%USERPROFILE%" wherever it appears in a text of the
// problem report, so that the report does not carry the player's account name. Paths in logs come
// from many writers and in many spellings, and each is hidden:
// - the launcher's own lines, CMake's "C:/Users/...", tools that double their backslashes: a
//   separator of the folder matches any run of separators in the text (and "/./" between them),
//   and on Windows "\" and "/" are alike and letters are compared without case, as Windows
//   compares names;
// - escapes picked up on the way into URLs and JSON: percent-encoding ("C:%5CUsers%5CAl"), JSON's
//   "\/" and "\u00FC";
// - on Windows, the drive as an administrative share ("\\localhost\C$\Users\Al",
//   "\\?\UNC\host\C$\..."), and as Wine shows its prefix to programs
//   ("Z:\home\al\.wine\drive_c\users\al", or the same path the Unix way): the whole path up
//   to "drive_c" goes with it;
// - on Windows, the folder's other spellings the platform's rule lists: its 8.3 short name, and
//   its bytes in the system's ANSI and OEM code pages, in which console tools print paths.
// A match counts only where a name of the folder ends: at a separator, at the end of the text, or
// before a character that ends a path in running text (white space, a quote, a comma, a closing
// bracket and the like, or dots before one). "/home/al" is not hidden in "/home/alice", and
// "C:\Users\ROOT" not in "C:\Users\ROOT~1".
//
// Defined in profile_folder.cpp (the matching) and profile_folder_posix.cpp /
// profile_folder_win32.cpp (the platform's rule and letter case).
#ifndef ORVANE_LAUNCHER_REPORT_PROFILE_FOLDER_H
#define ORVANE_LAUNCHER_REPORT_PROFILE_FOLDER_H

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

inline constexpr char kProfilePlaceholder[] = "%USERPROFILE%";

struct ProfileFolderRule {
  // The folder as texts may spell it (UTF-8, or the bytes of a code page), each without a trailing
  // separator; none: nothing is hidden.
  std::vector<std::string> folders;
  bool windows_paths = false;  // letters without case; "\" and "/" are both separators; drive forms
};

// The platform's rule for this profile folder. A folder that is only a root ("/", "C:\") or empty
// gives an empty rule: hiding it would rewrite every path.
ProfileFolderRule ProfileRuleFor(const std::filesystem::path& profile);

// The text with every occurrence of the folder replaced by kProfilePlaceholder. Bytes that are
// not UTF-8 (tool output in another code page) are kept, and match only the same bytes.
std::string HideProfileFolder(std::string_view text, const ProfileFolderRule& rule);

// The upper case of a letter as the platform's file names compare it (Windows' own table); ASCII
// only on POSIX, where names are compared exactly anyway.
char32_t UpperCaseForNames(char32_t letter);

}  // namespace launcher

#endif
