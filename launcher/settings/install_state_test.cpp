#include "launcher/settings/install_state.h"

#include <gtest/gtest.h>

#include "launcher/app/app_state.h"
#include "launcher/settings/folders.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

TEST(InstallState, VersionComesFromTheRecordOnlyWhenTheGameExists) {
  struct Case {
    bool exe;
    const char* record;  // nullptr: no record file
    const char* version;
  };
  const Case cases[] = {
      {false, "version=1.1.0\n", ""},  // no rf2.exe: nothing installed, whatever the record says
      {true, nullptr, "1.0"},
      {true, "version=\n", "1.0"},
      {true, "version=1.1.0\r\n", "1.1.0"},
      {true, "\n\nname=x\nversion=1.2\nversion=9\n", "1.2"},  // the first usable line wins
      {true, "Version=2\n", "1.0"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    TempDir dir;
    if (cases[i].exe) WriteFile(dir / "rf2.exe", "MZ");
    if (cases[i].record != nullptr) WriteFile(dir / "Orvane-install.ini", cases[i].record);
    EXPECT_EQ(ReadInstalledVersion(dir.path()), cases[i].version) << "case " << i;
  }
}

void MakeCompleteGame(const std::filesystem::path& install) {
  WriteFile(install / "rf2.exe", "MZ");
  WriteFile(install / "Orvane-install.ini", "version=1.0\n");
  for (const char* name : {".orvane-extracted", "default.xex", "default.xexp"}) WriteFile(install / "game" / name, "x");
}

TEST(InstallState, RefreshFindsCompleteGameFiles) {
  TempDir dir;
  AppState app;
  app.settings.install = dir.path();
  MakeCompleteGame(dir.path());
  RefreshInstallState(app);
  EXPECT_EQ(app.installed_version, "1.0");
  EXPECT_TRUE(app.game_files_complete);

  std::filesystem::remove(dir / "game" / "default.xexp");
  RefreshInstallState(app);
  EXPECT_FALSE(app.game_files_complete);

  std::filesystem::remove(dir / "rf2.exe");  // complete game files count only with a game
  WriteFile(dir / "game" / "default.xexp", "x");
  RefreshInstallState(app);
  EXPECT_EQ(app.installed_version, "");
  EXPECT_FALSE(app.game_files_complete);
}

TEST(InstallState, RebuildNeedsTheLicenceOrTheToolchain) {
  TempDir dir;
  AppState app;
  app.settings.install = dir.path();
  MakeCompleteGame(dir.path());
  RefreshInstallState(app);
  EXPECT_FALSE(CanRebuildInstalled(app));
  app.settings.license = true;
  EXPECT_TRUE(CanRebuildInstalled(app));
  app.settings.license = false;
  WriteFile(ToolchainMarker(dir.path()), "ok\n");
  EXPECT_TRUE(CanRebuildInstalled(app));
  app.game_files_complete = false;
  EXPECT_FALSE(CanRebuildInstalled(app));
}

}  // namespace
}  // namespace launcher
