/*
 * Runs two tables of names through the archive name rules: which names stay inside the
 * destination, and where each lands below it. Each name is traced, so a failure tells which row
 * broke.
 */
#include "launcher/tools/archive_names.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

TEST(EntryNameStaysInside, RefusesAbsoluteNamesAndEveryFormOfClimbing) {
  // Dots beside other characters ("a..b", "..a") are ordinary names, and the empty name is the
  // destination itself.
  const char* inside[] = {"Orvane.exe", "payload/", "payload/a/b.txt", "a\\b", "./x", "a..b", "..a", ".x/.y", ""};
  for (const char* name : inside) EXPECT_TRUE(EntryNameStaysInside(name)) << name;
  // One climbing component is enough: "a/.." is refused although it would end up inside again.
  const char* outside[] = {"/x",         "\\x",     "C:\\x",  "C:x",       "c:/x", "\\\\server\\share\\x",
                           "//server/x", "../x",    "..\\x",  "a/../../x", "a/..", "..",
                           "a/.../x",    "a/.. /x", "a/. ./x"};
  for (const char* name : outside) EXPECT_FALSE(EntryNameStaysInside(name)) << name;
}

TEST(PlaceOfEntry, TakesTheNameBelowTheTopFolderOrRefusesIt) {
  // An empty place means the destination itself, unlike nullptr. "topper/x" shows that the top
  // folder is compared as a whole component, not as a prefix.
  const struct {
    const char* name;
    const char* top;
    const char* place;  // nullptr: refused
  } cases[] = {
      {"bin/tool.exe", "", "bin/tool.exe"},
      {"./bin//tool.exe", "", "bin/tool.exe"},
      {"bin\\tool.exe", "", "bin/tool.exe"},
      {"top/bin/tool.exe", "top", "bin/tool.exe"},
      {"./top/bin/", "top", "bin"},
      {"top", "top", ""},
      {"top/", "top", ""},
      {"other/bin/tool.exe", "top", nullptr},
      {"topper/x", "top", nullptr},
      {"README", "top", nullptr},
      {"top/../x", "top", nullptr},
      {"/top/x", "top", nullptr},
      {"", "top", nullptr},
      {"bad\xff", "", nullptr},  // not UTF-8
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in " + c.top);
    const std::optional<std::filesystem::path> place = PlaceOfEntry(c.name, c.top);
    if (c.place == nullptr) {
      EXPECT_FALSE(place);
    } else {
      ASSERT_TRUE(place);
      // The generic form has forward slashes on Windows too, so one table serves both platforms.
      EXPECT_EQ(place->generic_string(), c.place);
    }
  }
}

}  // namespace
}  // namespace launcher
