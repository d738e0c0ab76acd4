/*
 * Checks how an install folder is read into the model and when a rebuild is offered. The tests
 * build a small fake install in a temporary folder, point settings.install at it and call
 * RefreshInstallState. Later changes to the folder reach the model's install fields only through
 * another refresh, so each removal is followed by one.
 */
#include "launcher/model/launcher_model.h"

#include <gtest/gtest.h>

#include "launcher/settings/folders.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

// The smallest folder these tests treat as a complete install: the executable, the record giving
// version 1.0, and three files under game with placeholder content.
void MakeCompleteGame(const std::filesystem::path& install) {
  WriteFile(install / "rf2.exe", "MZ");
  WriteFile(install / "Orvane-install.ini", "version=1.0\n");
  for (const char* name : {".orvane-extracted", "default.xex", "default.xexp"}) WriteFile(install / "game" / name, "x");
}

TEST(LauncherModel, RefreshFindsCompleteGameFiles) {
  TempDir dir;
  LauncherModel model;
  model.settings.install = dir.path();
  MakeCompleteGame(dir.path());
  RefreshInstallState(model);
  EXPECT_EQ(model.installed_version, "1.0");
  EXPECT_TRUE(model.game_files_complete);

  // One absent game file out of the three is enough to make the set incomplete.
  std::filesystem::remove(dir / "game" / "default.xexp");
  RefreshInstallState(model);
  EXPECT_FALSE(model.game_files_complete);

  EXPECT_FALSE(model.game_exe_missing);
}

// An antivirus took rf2.exe: with the install record and the complete game files the game is still
// installed (the home screen, not the wizard), in the version the record gives. Without the record
// or with game files missing, nothing is installed.
TEST(LauncherModel, AnInstallWithoutItsExecutableIsStillInstalled) {
  TempDir dir;
  LauncherModel model;
  model.settings.install = dir.path();
  MakeCompleteGame(dir.path());
  std::filesystem::remove(dir / "rf2.exe");
  RefreshInstallState(model);
  EXPECT_TRUE(model.game_exe_missing);
  EXPECT_EQ(model.installed_version, "1.0");
  EXPECT_TRUE(model.game_files_complete);

  std::filesystem::remove(dir / "game" / "default.xexp");
  RefreshInstallState(model);
  EXPECT_FALSE(model.game_exe_missing);
  EXPECT_EQ(model.installed_version, "");
  EXPECT_FALSE(model.game_files_complete);

  // Puts the game file back, so the missing record is the only difference from the first part,
  // where the version was still 1.0.
  WriteFile(dir / "game" / "default.xexp", "x");
  std::filesystem::remove(dir / "Orvane-install.ini");
  RefreshInstallState(model);
  EXPECT_FALSE(model.game_exe_missing);
  EXPECT_EQ(model.installed_version, "");
}

TEST(LauncherModel, RebuildNeedsTheLicenceOrTheToolchain) {
  TempDir dir;
  LauncherModel model;
  model.settings.install = dir.path();
  MakeCompleteGame(dir.path());
  RefreshInstallState(model);
  EXPECT_FALSE(CanRebuildInstalled(model));
  model.settings.license = true;
  EXPECT_TRUE(CanRebuildInstalled(model));
  model.settings.license = false;
  // No refresh follows, so the marker has to be noticed in the folder by CanRebuildInstalled
  // itself.
  WriteFile(ToolchainMarker(dir.path()), "ok\n");
  EXPECT_TRUE(CanRebuildInstalled(model));
  // The marker is still there, but it does not make up for incomplete game files.
  model.game_files_complete = false;
  EXPECT_FALSE(CanRebuildInstalled(model));
}

}  // namespace
}  // namespace launcher
