#include "launcher/report/profile_folder.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

struct Case {
  const char* text;
  const char* hidden;
};

void ExpectHidden(const ProfileFolderRule& rule, std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(HideProfileFolder(c.text, rule), c.hidden) << c.text;
}

TEST(ProfileFolder, PosixPathsMatchExactly) {
  ExpectHidden({"/home/al", false},
               {
                   {"Install folder: /home/al/Games/Orvane", "Install folder: %USERPROFILE%/Games/Orvane"},
                   {"install=/home/al", "install=%USERPROFILE%"},
                   {"\"/home/al\" and /home/al/x", "\"%USERPROFILE%\" and %USERPROFILE%/x"},
                   {"/home//al//Games", "%USERPROFILE%//Games"},  // a run of separators is one
                   {"/home/alice/Games", "/home/alice/Games"},    // another account whose name starts the same
                   {"/home/al.old/x", "/home/al.old/x"},
                   {"/home/al-2/x", "/home/al-2/x"},
                   {"/HOME/AL/Games", "/HOME/AL/Games"},  // letter case counts here
                   {"/home/a", "/home/a"},
                   {"", ""},
               });
}

TEST(ProfileFolder, WindowsPathsMatchWithoutCaseAndWithEitherSlash) {
  ExpectHidden({"C:\\Users\\Al", true},
               {
                   {"Install folder: C:\\Users\\Al\\Games\\Orvane", "Install folder: %USERPROFILE%\\Games\\Orvane"},
                   {"-- Build files written to: c:/users/al/Games/Orvane/build",  // as CMake writes paths
                    "-- Build files written to: %USERPROFILE%/Games/Orvane/build"},
                   {"{\"path\":\"C:\\\\Users\\\\AL\\\\Games\"}", "{\"path\":\"%USERPROFILE%\\\\Games\"}"},  // JSON
                   {"\\\\?\\C:\\Users\\Al\\Games", "\\\\?\\%USERPROFILE%\\Games"},
                   {"C:\\Users\\Alice\\Games", "C:\\Users\\Alice\\Games"},
                   {"C:\\Users\\Al\xE9\\Games", "C:\\Users\\Al\xE9\\Games"},  // another code page's letter goes on
                   {"D:\\Users\\Al\\Games", "D:\\Users\\Al\\Games"},
               });
}

TEST(ProfileFolder, NoFolderHidesNothing) {
  const ProfileFolderRule none;
  EXPECT_EQ(HideProfileFolder("/home/al/Games", none), "/home/al/Games");
  EXPECT_TRUE(ProfileRuleFor("").folder.empty());
  EXPECT_TRUE(ProfileRuleFor("/").folder.empty());
}

}  // namespace
}  // namespace launcher
