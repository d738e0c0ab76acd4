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
  ExpectHidden({{"/home/al"}, false},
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
  ExpectHidden({{"C:\\Users\\Al"}, true},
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

// Every spelling in which a profile folder reaches a log, and only whole names. The rules are
// what ProfileRuleFor gives on each platform: on Windows the folder, its 8.3 short name and its
// bytes in the ANSI code page (here 1252); elsewhere $HOME.
TEST(ProfileFolder, EverySpellingOfTheFolderIsHiddenAndOnlyWholeNames) {
  const ProfileFolderRule windows{{"C:\\Users\\Johnathan", "C:\\Users\\JOHNAT~1"}, true};
  const ProfileFolderRule root{{"C:\\users\\root"}, true};  // as a Wine prefix made by root names it
  const ProfileFolderRule posix{{"/home/al"}, false};
  const ProfileFolderRule german{{"C:\\Users\\J\xC3\xBCrgen", "C:\\Users\\J\xFCrgen"}, true};
  const ProfileFolderRule japanese{{"C:\\Users\\\xE3\x83\xA6\xE3\x83\xBC\xE3\x82\xB6\xE3\x83\xBC"}, true};
  const ProfileFolderRule face{{"C:\\Users\\\xF0\x9F\x98\x80"}, true};  // beyond the BMP: a surrogate pair in JSON
  const ProfileFolderRule posix_german{{"/home/j\xC3\xBCrgen"}, false};
  const struct {
    const ProfileFolderRule& rule;
    const char* text;
    const char* hidden;
  } cases[] = {
      // The drive as an administrative share.
      {windows, "\\\\localhost\\C$\\Users\\Johnathan\\Games", "%USERPROFILE%\\Games"},
      {windows, "\\\\?\\UNC\\127.0.0.1\\c$\\users\\johnathan", "%USERPROFILE%"},
      {windows, "//localhost/C$/Users/Johnathan/x", "%USERPROFILE%/x"},
      {windows, "\\\\localhost\\D$\\Users\\Johnathan", "\\\\localhost\\D$\\Users\\Johnathan"},
      // Wine's prefix as its programs see it, the path to it included.
      {windows, "Install folder: Z:\\home\\john\\.wine\\drive_c\\users\\Johnathan\\Games",
       "Install folder: %USERPROFILE%\\Games"},
      {windows, "\"Z:\\home\\john\\My Games\\pfx\\drive_c\\users\\Johnathan\\x\"", "\"%USERPROFILE%\\x\""},
      {windows, "install=/home/john/.wine/drive_c/users/Johnathan", "install=%USERPROFILE%"},
      {windows, "C:\\a and Z:\\pfx\\drive_d\\users\\Johnathan", "C:\\a and Z:\\pfx\\drive_d\\users\\Johnathan"},
      // Percent-encoded, JSON-escaped, with "." folders between.
      {windows, "file:///C:%5CUsers%5CJohnathan%5CGames", "file:///%USERPROFILE%%5CGames"},
      {windows, "?path=C%3a%5cusers%5cjohnathan&x=1", "?path=%USERPROFILE%&x=1"},
      {windows, "C:\\Users\\.\\Johnathan\\x", "%USERPROFILE%\\x"},
      {posix, "{\"home\":\"\\/home\\/al\\/Games\"}", "{\"home\":\"%USERPROFILE%\\/Games\"}"},
      {posix, "/home/./al/x and /home/.//./al", "%USERPROFILE%/x and %USERPROFILE%"},
      {posix, "%2Fhome%2Fal%2Fx file:///home/al", "%USERPROFILE%%2Fx file://%USERPROFILE%"},
      // The 8.3 short name.
      {windows, "C:\\Users\\JOHNAT~1\\AppData\\Local\\Temp", "%USERPROFILE%\\AppData\\Local\\Temp"},
      // Whole names only: another folder whose name starts the same stays.
      {root, "C:\\Users\\ROOT~1\\x", "C:\\Users\\ROOT~1\\x"},
      {windows, "C:\\Users\\JOHNAT~12\\x C:\\Users\\Johnathan2 C:\\Users\\Johnathan.old",
       "C:\\Users\\JOHNAT~12\\x C:\\Users\\Johnathan2 C:\\Users\\Johnathan.old"},
      {posix, "/home/al~1 /home/al%41", "/home/al~1 /home/al%41"},
      // ...and a name ends before what ends a path in a sentence.
      {windows, "Nothing is installed in C:\\Users\\Johnathan.", "Nothing is installed in %USERPROFILE%."},
      {windows, "(C:\\Users\\Johnathan), 'C:\\Users\\Johnathan'; C:\\Users\\Johnathan:x",
       "(%USERPROFILE%), '%USERPROFILE%'; %USERPROFILE%:x"},
      {posix, "cd /home/al\r\n/home/al.", "cd %USERPROFILE%\r\n%USERPROFILE%."},
      // Names beyond ASCII in every spelling, and in the code page console tools print in.
      {german, "C:\\USERS\\J\xC3\xBCrgen\\x", "%USERPROFILE%\\x"},
      {german, "C:%5CUsers%5CJ%C3%BCrgen%5Cx", "%USERPROFILE%%5Cx"},
      {german, "\"C:\\\\Users\\\\J\\u00fcrgen\"", "\"%USERPROFILE%\""},
      {german, "C:\\Users\\J\xFCrgen\\x", "%USERPROFILE%\\x"},
      {german, "C:\\Users\\J\xC3\xBCrgenx C:\\Users\\J\xFCrgenx", "C:\\Users\\J\xC3\xBCrgenx C:\\Users\\J\xFCrgenx"},
      {japanese, "\\\\localhost\\C$\\Users\\\xE3\x83\xA6\xE3\x83\xBC\xE3\x82\xB6\xE3\x83\xBC\\x", "%USERPROFILE%\\x"},
      {japanese, "C:%5CUsers%5C%E3%83%A6%E3%83%BC%E3%82%B6%E3%83%BC", "%USERPROFILE%"},
      {japanese, "C:\\\\Users\\\\\\u30e6\\u30fc\\u30b6\\u30fc", "%USERPROFILE%"},
      {face, "C:\\\\Users\\\\\\ud83d\\ude00\\\\x", "%USERPROFILE%\\\\x"},
      {posix_german, "\\/home\\/j\\u00fcrgen /home/j%C3%BCrgen/x /home/j\xC3\xBCrgen\xC3\xA9",
       "%USERPROFILE% %USERPROFILE%/x /home/j\xC3\xBCrgen\xC3\xA9"},
  };
  for (const auto& c : cases) EXPECT_EQ(HideProfileFolder(c.text, c.rule), c.hidden) << c.text;
}

TEST(ProfileFolder, NoFolderHidesNothing) {
  const ProfileFolderRule none;
  EXPECT_EQ(HideProfileFolder("/home/al/Games", none), "/home/al/Games");
  EXPECT_TRUE(ProfileRuleFor("").folders.empty());
  EXPECT_TRUE(ProfileRuleFor("/").folders.empty());
}

}  // namespace
}  // namespace launcher
