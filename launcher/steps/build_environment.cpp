#include "launcher/steps/build_environment.h"

#include <initializer_list>
#include <optional>

#include "launcher/platform/environment.h"
#include "launcher/platform/path_list.h"
#include "launcher/platform/wide_path.h"

namespace launcher {
namespace {

#ifdef _WIN32
constexpr const wchar_t* kInherited[] = {
    L"SystemRoot",
    L"SystemDrive",
    L"TEMP",
    L"TMP",
    L"USERPROFILE",
    L"LOCALAPPDATA",
    L"APPDATA",
    L"ComSpec",
    L"PATHEXT",
    L"NUMBER_OF_PROCESSORS",
    L"PROCESSOR_ARCHITECTURE",
    L"windir",
    L"USERNAME",
};
#else
// The POSIX counterparts of the Windows list, in its order where one exists: TEMP and TMP are
// TMPDIR, USERPROFILE is HOME, LOCALAPPDATA and APPDATA are the XDG data and configuration homes,
// ComSpec is SHELL, USERNAME is USER (and LOGNAME). SystemRoot, SystemDrive, PATHEXT,
// NUMBER_OF_PROCESSORS, PROCESSOR_ARCHITECTURE and windir have none. The locale comes last: Windows
// keeps it in the user's settings, POSIX programs read it from these two.
constexpr const wchar_t* kInherited[] = {
    L"TMPDIR", L"HOME", L"XDG_DATA_HOME", L"XDG_CONFIG_HOME", L"SHELL", L"USER", L"LOGNAME", L"LANG", L"LC_ALL",
};
#endif

// A folder variable ends in the separator, as the Microsoft tools write them ("...\").
std::wstring FolderValue(const std::filesystem::path& folder) {
  return PathToWide(folder) + static_cast<wchar_t>(std::filesystem::path::preferred_separator);
}

std::wstring PathList(std::initializer_list<std::filesystem::path> folders) {
  std::wstring list;
  for (const std::filesystem::path& folder : folders) {
    if (!list.empty()) list += kPathListSeparator;
    list += PathToWide(folder);
  }
  return list;
}

}  // namespace

std::span<const wchar_t* const> InheritedBuildVariables() { return kInherited; }

std::vector<std::wstring> BuildEnvironment(const std::vector<std::wstring>& launcher_environment,
                                           const ProjectLayout& layout, const MicrosoftLayout& microsoft) {
  std::vector<std::wstring> environment;
  for (const wchar_t* name : kInherited) {
    if (const std::optional<std::wstring> value = FindEnvironmentValue(launcher_environment, name)) {
      environment.push_back(std::wstring(name) + L"=" + *value);
    }
  }
  environment.push_back(L"PATH=" + PathList({layout.clang / "bin", layout.cmake.parent_path(), layout.ninja_dir}) +
                        kPathListSeparator + kSystemPathList);
  environment.push_back(L"VCToolsInstallDir=" + FolderValue(microsoft.msvc));
  environment.push_back(L"WindowsSdkDir=" + FolderValue(microsoft.kits));
  environment.push_back(L"WindowsSDKVersion=" + FolderValue(microsoft.sdk_version));
  const std::filesystem::path include = microsoft.Include();
  environment.push_back(L"INCLUDE=" + PathList({microsoft.msvc / "include", include / "ucrt", include / "um",
                                                include / "shared", include / "winrt", include / "cppwinrt"}));
  const std::filesystem::path lib = microsoft.Lib();
  environment.push_back(L"LIB=" + PathList({microsoft.msvc / "lib" / "x64", lib / "ucrt" / "x64", lib / "um" / "x64"}));
  return environment;
}

}  // namespace launcher
