#include "launcher/settings/settings.h"

#include <gtest/gtest.h>

#include "launcher/platform/utf8.h"
#include "launcher/settings/settings_file.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;
using namespace std::string_literals;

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
    std::string text;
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
      {"install=/a\ninstall=\xC3(\n", "/a", false, true},   // not UTF-8: counts as absent
      {"install=/a\ninstall=/b\0c\n"s, "/a", false, true},  // a NUL: absent as well
      {"[launcher]\ninstall = /x\nlicense=1", "", true, true},
      // Carried over from Windows: one CR per line end, read the same on every platform.
      {"install=/a b\r\nlicense=1\r\ncheck_updates=0\r\n", "/a b", true, false},
      {"license=1\r\r\ninstall=/c\r", "/c", false, true},  // only one CR is a line end
      // Notepad's byte-order mark starts the first line, and only there is it skipped.
      {"\xEF\xBB\xBFinstall=/n\r\nlicense=1\r\n", "/n", true, true},
      {"license=1\n\xEF\xBB\xBFinstall=/n\n", "", true, true},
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

TEST(Settings, OnlyAFileOfLauncherIniSizeIsRead) {
  TempDir dir;
  std::string text = "license=1\n";
  text.resize(kMaxSettingsFileBytes, '\n');
  WriteFile(dir / "largest.ini", text);
  EXPECT_TRUE(LoadSettingsFrom(dir / "largest.ini").license);
  WriteFile(dir / "too-large.ini", text + "\n");
  EXPECT_FALSE(LoadSettingsFrom(dir / "too-large.ini").license);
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
