// How the system writes a list of folders in PATH, and the fixed system part of such a list that
// the build tools are given.
#ifndef ORVANE_LAUNCHER_PLATFORM_PATH_LIST_H
#define ORVANE_LAUNCHER_PLATFORM_PATH_LIST_H

namespace launcher {

#ifdef _WIN32
inline constexpr wchar_t kPathListSeparator[] = L";";
inline constexpr wchar_t kSystemProgramFolder[] = L"C:\\Windows\\System32";  // a PATH that had nothing else
inline constexpr wchar_t kSystemPathList[] = L"C:\\Windows\\System32;C:\\Windows";
#else
inline constexpr wchar_t kPathListSeparator[] = L":";
inline constexpr wchar_t kSystemProgramFolder[] = L"/usr/bin";
inline constexpr wchar_t kSystemPathList[] = L"/usr/bin:/bin";
#endif

}  // namespace launcher

#endif
