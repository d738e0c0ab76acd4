// FirstSubfolder, which finds the version-named folders of the Microsoft libraries.
#include "launcher/steps/project_layout.h"

#include <gtest/gtest.h>

#include "testing/build_step_fixture.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::WriteFile;

// A missing folder, an empty one and one that holds just files all give an empty path.
TEST(FirstSubfolder, TakesAFolderAndNeverAFile) {
  const TempDir temp;
  EXPECT_EQ(FirstSubfolder(temp / "missing"), fs::path());
  fs::create_directories(temp / "empty");
  EXPECT_EQ(FirstSubfolder(temp / "empty"), fs::path());
  // This name starts like a version, so a search that went by name instead of by kind would return
  // it.
  WriteFile(temp / "files" / "14.44.txt", "");
  WriteFile(temp / "files" / "readme", "");
  EXPECT_EQ(FirstSubfolder(temp / "files"), fs::path());
  // The single folder among two files keeps the expected result independent of the listing order.
  fs::create_directories(temp / "files" / "14.44.35207");
  EXPECT_EQ(FirstSubfolder(temp / "files"), temp / "files" / "14.44.35207");
}

TEST(FindMicrosoftLayout, ReadsBothVersionFolders) {
  const TempDir temp;
  testing_support::WriteWinsdkLayout(temp / "winsdk");
  const MicrosoftLayout layout = FindMicrosoftLayout(temp / "winsdk");
  EXPECT_TRUE(layout.Complete());
  EXPECT_EQ(layout.msvc, temp / "winsdk" / "VC" / "Tools" / "MSVC" / testing_support::kFixtureMsvcVersion);
  EXPECT_EQ(layout.kits, temp / "winsdk" / "Windows Kits" / "10");
  EXPECT_EQ(layout.sdk_version, fs::path(testing_support::kFixtureSdkVersion));
  EXPECT_EQ(layout.Include(), layout.kits / "Include" / testing_support::kFixtureSdkVersion);

  // The msvc folder is still there, so this shows that losing sdk_version alone is enough to make
  // the layout incomplete.
  fs::remove_all(temp / "winsdk" / "Windows Kits" / "10" / "Include");
  EXPECT_FALSE(FindMicrosoftLayout(temp / "winsdk").Complete());
}

}  // namespace
}  // namespace launcher
