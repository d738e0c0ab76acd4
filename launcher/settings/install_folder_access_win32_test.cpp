// The probe against a folder Windows (here Wine) refuses with ERROR_ACCESS_DENIED. Under Wine,
// running as any user, the Linux side's /sys is such a folder: Wine answers EACCES there with
// access denied, as Windows answers a standard user in Program Files.
#include <gtest/gtest.h>

#include "launcher/settings/install_folder_access.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

TEST(InstallFolderProbeWin32, AFolderThatDeniesAccessCannotBeWritten) {
  const std::filesystem::path denied = L"Z:\\sys\\kernel";
  ASSERT_TRUE(std::filesystem::is_directory(denied));
  EXPECT_EQ(ProbeInstallFolder(denied / "Orvane"), kCannotWriteFolderText);
  FolderAccess inside_documents;
  inside_documents.controlled_folders = [&] { return std::vector<std::filesystem::path>{denied}; };
  EXPECT_EQ(ProbeInstallFolder(denied / "Orvane", inside_documents),
            std::string(kCannotWriteFolderText) + kControlledFolderText);
  testing_support::TempDir writable;
  EXPECT_EQ(ProbeInstallFolder(writable.path(), inside_documents), "");
}

}  // namespace
}  // namespace launcher
