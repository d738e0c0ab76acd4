/*
 * Runs the portable Windows rules over names they must refuse and near misses they must let
 * through, on whichever platform builds the test.
 */
#include "launcher/platform/file_name_rules.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

TEST(FileNameRulesTest, WindowsRefusesDeviceNamesTrailingDotsAndSpacesAndForbiddenCharacters) {
  // "NUL .txt" is cut at its first dot and then loses the space, which leaves NUL. The bytes C2 B9
  // are a superscript one, which counts as a digit after COM.
  for (const char* refused : {"nul",
                              "NUL",
                              "NUL.txt",
                              "nul.tar.gz",
                              "NUL .txt",
                              "aux.txt",
                              "Con",
                              "prn",
                              "COM1",
                              "com0",
                              "COM9",
                              "COM\xC2\xB9",
                              "lpt\xC2\xB3.log",
                              "LPT1.log",
                              "CONIN$",
                              "conout$",
                              "trail.",
                              "space ",
                              "a?b",
                              "a*b",
                              "a<b",
                              "a|b",
                              "a\"b",
                              "tab\there",
                              ""}) {
    EXPECT_FALSE(WindowsCanStoreName(refused)) << refused;
  }
  // COM10 has two digits after the prefix, LPT none, and "a.nul" has the device name only behind
  // the dot.
  for (const char* stored : {"default.xex", "console", "nully", "COM10", "LPT", "COMA", "aux_file", "a.nul", ".hidden",
                             "caf\xC3\xA9", "x.y z"}) {
    EXPECT_TRUE(WindowsCanStoreName(stored)) << stored;
  }
}

}  // namespace
}  // namespace launcher
