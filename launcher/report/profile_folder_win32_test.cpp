#include <gtest/gtest.h>

#include "launcher/report/profile_folder.h"

namespace launcher {
namespace {

// Letters outside ASCII are compared by Windows' own upper case, as file names are.
TEST(ProfileFolderWin32, TheProfileIsComparedAsWindowsComparesNames) {
  const ProfileFolderRule rule = ProfileRuleFor(L"C:\\Users\\\u00D6d\u00F6n\\");
  EXPECT_EQ(rule.folder,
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
  EXPECT_TRUE(ProfileRuleFor(L"C:\\").folder.empty());
}

}  // namespace
}  // namespace launcher
