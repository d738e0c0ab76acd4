#include "launcher/settings/settings.h"

#include <gtest/gtest.h>

#include "launcher/platform/utf8.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

#ifdef _WIN32
constexpr const char* kLineEnd = "\r\n";
#else
constexpr const char* kLineEnd = "\n";
#endif

TEST(Settings, SavedFileHasThreeLinesInPlatformTextModeAndReadsBack) {
  TempDir dir;
  const std::filesystem::path file = dir / "Orvane" / "launcher.ini";  // the folder is created
  LauncherSettings saved;
  saved.install = *PathFromUtf8("D:/Games/Orvane caf\xC3\xA9");
  saved.license = true;
  saved.check_updates = false;
  SaveSettingsTo(file, saved);

  const std::string nl = kLineEnd;
  EXPECT_EQ(ReadFile(file), "install=D:/Games/Orvane caf\xC3\xA9" + nl + "license=1" + nl + "check_updates=0" + nl);
  const LauncherSettings loaded = LoadSettingsFrom(file);
  EXPECT_EQ(loaded.install, saved.install);
  EXPECT_TRUE(loaded.license);
  EXPECT_FALSE(loaded.check_updates);
}

TEST(Settings, LinesAreReadExactly) {
  struct Case {
    const char* text;
    const char* install;
    bool license;
    bool check_updates;
  };
  const Case cases[] = {
      {"", "", false, true},
      {"check_updates=0 \n", "", false, true},  // a trailing space is not the value
      {"Check_Updates=0\nLICENSE=1\n", "", false, true},
      {"check_updates=0\ncheck_updates=1\n", "", false, false},  // "=1" never turns it back on
      {"license=yes\ncheck_updates=false\n", "", false, true},
      {"install=/a\ninstall=/b\n", "/b", false, true},
      {"install=/a\ninstall=\n", "", false, true},
      {"install=/a\ninstall=\xC3(\n", "/a", false, true},  // not UTF-8: counts as absent
      {"[launcher]\ninstall = /x\nlicense=1", "", true, true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    TempDir dir;
    WriteFile(dir / "launcher.ini", cases[i].text);
    const LauncherSettings s = LoadSettingsFrom(dir / "launcher.ini");
    EXPECT_EQ(PathToUtf8(s.install), cases[i].install) << "case " << i;
    EXPECT_EQ(s.license, cases[i].license) << "case " << i;
    EXPECT_EQ(s.check_updates, cases[i].check_updates) << "case " << i;
  }
}

TEST(Settings, MissingFileGivesDefaults) {
  TempDir dir;
  const LauncherSettings s = LoadSettingsFrom(dir / "absent.ini");
  EXPECT_TRUE(s.install.empty());
  EXPECT_FALSE(s.license);
  EXPECT_TRUE(s.check_updates);
}

TEST(Settings, UnwritableLocationIsIgnored) {
  TempDir dir;
  WriteFile(dir / "blocker", "a file where the folder should be");
  SaveSettingsTo(dir / "blocker" / "launcher.ini", LauncherSettings{});  // must not throw
  EXPECT_EQ(ReadFile(dir / "blocker"), "a file where the folder should be");
}

}  // namespace
}  // namespace launcher
