#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "launcher/platform/utf8.h"
#include "launcher/report/profile_folder.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

// Letters outside ASCII are compared by Windows' own upper case, as file names are.
TEST(ProfileFolderWin32, TheProfileIsComparedAsWindowsComparesNames) {
  const ProfileFolderRule rule = ProfileRuleFor(L"C:\\Users\\\u00D6d\u00F6n\\");
  ASSERT_FALSE(rule.folders.empty());
  EXPECT_EQ(rule.folders[0],
            "C:\\Users\\\xC3\x96"
            "d\xC3\xB6n");
  EXPECT_TRUE(rule.windows_paths);
  EXPECT_EQ(HideProfileFolder("c:/users/\xC3\xB6"
                              "D\xC3\x96N/Games",
                              rule),
            "%USERPROFILE%/Games");
  EXPECT_EQ(HideProfileFolder("C:\\Users\\\xC3\xB6"
                              "d\xC3\xB6nke\\Games",
                              rule),
            "C:\\Users\\\xC3\xB6"
            "d\xC3\xB6nke\\Games");
  EXPECT_TRUE(ProfileRuleFor(L"C:\\").folders.empty());
}

// A profile folder with a long name beyond ASCII, as it is on the disk: the rule also hides the
// short name the system gives it, and its bytes in the code page console programs write in.
TEST(ProfileFolderWin32, TheShortNameAndTheAnsiBytesAreHiddenToo) {
  const testing_support::TempDir dir;
  const std::filesystem::path profile = dir / L"J\u00FCrgen Johnathan Smith";
  std::filesystem::create_directories(profile / "AppData");
  const ProfileFolderRule rule = ProfileRuleFor(profile);

  wchar_t short_name[MAX_PATH] = {};
  const DWORD length = GetShortPathNameW(profile.c_str(), short_name, MAX_PATH);
  ASSERT_GT(length, 0u);
  const std::filesystem::path short_path(std::wstring(short_name, length));
  if (short_path != profile) {  // a volume that keeps short names
    const std::string text = "TEMP=" + PathToUtf8(short_path / "AppData") + "\r\n";
    EXPECT_EQ(HideProfileFolder(text, rule), "TEMP=%USERPROFILE%\\AppData\r\n") << text;
  }
  char ansi[MAX_PATH * 2] = {};
  BOOL lossy = FALSE;
  const int bytes =
      WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, profile.c_str(), -1, ansi, sizeof ansi, nullptr, &lossy);
  if (bytes > 0 && !lossy && GetACP() != CP_UTF8) {
    const std::string text = std::string("-- Build files: ") + ansi + "\\build";
    EXPECT_EQ(HideProfileFolder(text, rule), "-- Build files: %USERPROFILE%\\build") << text;
  }
  const std::string utf8 = "Install folder: " + PathToUtf8(profile / "Games");
  EXPECT_EQ(HideProfileFolder(utf8, rule), "Install folder: %USERPROFILE%\\Games");
}

}  // namespace
}  // namespace launcher
