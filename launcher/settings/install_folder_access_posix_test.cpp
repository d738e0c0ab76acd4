// The probe against a drive that really is read-only (EROFS), as an NTFS drive mounted read-only,
// a write-protected stick or a full recovery partition are.
#include <gtest/gtest.h>

#include "launcher/settings/install_folder_access.h"
#include "testing/temp_dir.h"
#include "testing/unwritable_posix.h"

namespace launcher {
namespace {

TEST(InstallFolderProbePosix, AReadOnlyDriveCannotBeWritten) {
  testing_support::TempDir temp;
  std::filesystem::create_directories(temp / "drive");
  const testing_support::ReadOnlyMount mount(temp / "drive");
  if (!mount.ok()) GTEST_SKIP() << "no read-only mount here: " << mount.problem;
  EXPECT_EQ(ProbeInstallFolder(temp / "drive"), kCannotWriteFolderText);
  EXPECT_EQ(ProbeInstallFolder(temp / "drive" / "Games" / "Orvane"), kCannotWriteFolderText);
}

}  // namespace
}  // namespace launcher
