// The tools' closed environment: which of the launcher's variables go in and in what order, the
// fixed PATH, and the Microsoft variables, entry for entry.
#include "launcher/steps/build_environment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "launcher/platform/path_list.h"
#include "launcher/platform/wide_path.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

const std::wstring kLongValue(3000, L'x');  // longer than the 2047 units a fixed buffer would hold

#ifdef _WIN32
const std::vector<std::wstring> kExpectedNames = {L"SystemRoot",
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
                                                  L"USERNAME"};
const wchar_t kTempName[] = L"TEMP";
// Windows names a variable in any letter case; the entry keeps the list's spelling.
const wchar_t kTempAsSet[] = L"temp";
const std::vector<std::wstring> kNoise = {L"Path=C:\\Users\\player\\bin;C:\\Strawberry\\perl\\bin", L"CL=/DEVIL",
                                          L"INCLUDE=C:\\old\\include"};
#else
const std::vector<std::wstring> kExpectedNames = {L"TMPDIR", L"HOME",    L"XDG_DATA_HOME", L"XDG_CONFIG_HOME", L"SHELL",
                                                  L"USER",   L"LOGNAME", L"LANG",          L"LC_ALL"};
const wchar_t kTempName[] = L"TMPDIR";
const wchar_t kTempAsSet[] = L"TMPDIR";
const std::vector<std::wstring> kNoise = {L"PATH=/home/player/bin:/usr/local/bin:/usr/bin", L"LD_PRELOAD=/tmp/evil.so",
                                          L"CXXFLAGS=-DEVIL", L"tmpdir=/not/this/one"};
#endif

std::wstring ValueOf(const std::wstring& name) { return name == kTempName ? kLongValue : L"value of " + name; }

// Every listed variable, in the reverse of the list's order, among variables that must not pass.
std::vector<std::wstring> LauncherEnvironment() {
  std::vector<std::wstring> environment = kNoise;
  for (auto name = kExpectedNames.rbegin(); name != kExpectedNames.rend(); ++name) {
    environment.push_back((*name == kTempName ? std::wstring(kTempAsSet) : *name) + L"=" + ValueOf(*name));
  }
  return environment;
}

std::wstring Wide(const fs::path& path) { return PathToWide(path); }
std::wstring Folder(const fs::path& path) { return Wide(path) + static_cast<wchar_t>(fs::path::preferred_separator); }

class BuildEnvironmentTest : public ::testing::Test {
 protected:
  BuildEnvironmentTest() : layout_(Request(), BuiltInToolTable()) {
    microsoft_.msvc = layout_.winsdk / "VC" / "Tools" / "MSVC" / "14.44.35207";
    microsoft_.kits = layout_.winsdk / "Windows Kits" / "10";
    microsoft_.sdk_version = "10.0.26100.0";
  }

  static BuildRequest Request() {
    BuildRequest request;
    request.install_dir = fs::path("install") / "Ravenfall II";
    return request;
  }

  // Everything after the inherited variables, which does not depend on the launcher's environment.
  std::vector<std::wstring> FixedEntries() const {
    const std::wstring sep = kPathListSeparator;
    const fs::path msvc = microsoft_.msvc;
    const fs::path inc = microsoft_.kits / "Include" / "10.0.26100.0";
    const fs::path lib = microsoft_.kits / "Lib" / "10.0.26100.0";
    const fs::path tools = layout_.tools;
    return {
        L"PATH=" + Wide(tools / "clang+llvm-19.1.5-x86_64-pc-windows-msvc" / "bin") + sep +
            Wide(tools / "cmake-4.4.5-windows-x86_64" / "bin") + sep + Wide(tools / "ninja") + sep + kSystemPathList,
        L"VCToolsInstallDir=" + Folder(msvc),
        L"WindowsSdkDir=" + Folder(microsoft_.kits),
        L"WindowsSDKVersion=" + Folder("10.0.26100.0"),
        L"INCLUDE=" + Wide(msvc / "include") + sep + Wide(inc / "ucrt") + sep + Wide(inc / "um") + sep +
            Wide(inc / "shared") + sep + Wide(inc / "winrt") + sep + Wide(inc / "cppwinrt"),
        L"LIB=" + Wide(msvc / "lib" / "x64") + sep + Wide(lib / "ucrt" / "x64") + sep + Wide(lib / "um" / "x64"),
    };
  }

  ProjectLayout layout_;
  MicrosoftLayout microsoft_;
};

// The launcher's own PATH, compiler flags and the like never reach a tool; the listed variables
// do, with their whole values and in the list's order, not the launcher's.
TEST_F(BuildEnvironmentTest, TheListedVariablesInTheirOrderThenTheFixedEntries) {
  std::vector<std::wstring> expected;
  for (const std::wstring& name : kExpectedNames) expected.push_back(name + L"=" + ValueOf(name));
  for (const std::wstring& entry : FixedEntries()) expected.push_back(entry);
  EXPECT_EQ(BuildEnvironment(LauncherEnvironment(), layout_, microsoft_), expected);
}

TEST_F(BuildEnvironmentTest, AVariableThatIsNotSetIsLeftOut) {
  std::vector<std::wstring> environment = LauncherEnvironment();
  std::erase_if(environment,
                [](const std::wstring& entry) { return entry.starts_with(std::wstring(kTempAsSet) + L"="); });
  const std::vector<std::wstring> built = BuildEnvironment(environment, layout_, microsoft_);
  EXPECT_EQ(built.size(), kExpectedNames.size() - 1 + FixedEntries().size());
  for (const std::wstring& entry : built) EXPECT_FALSE(entry.starts_with(std::wstring(kTempName) + L"="));
  EXPECT_THAT(built, testing::Contains(FixedEntries().front()));  // PATH as always

  EXPECT_EQ(BuildEnvironment({}, layout_, microsoft_), FixedEntries());
}

}  // namespace
}  // namespace launcher
