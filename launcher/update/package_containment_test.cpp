/*
 * Builds small archives and folder trees in temporary folders and checks both containment tests
 * against them: the names before an unpack, and the files on the disk after it. Symbolic links are
 * left out here; the hard link cases turn on comparing a file's link count with the names found
 * below the root.
 */
#include "launcher/update/package_containment.h"

#include <gtest/gtest.h>

#include "testing/stored_zip_writer.h"
#include "testing/tar_writer.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

TEST(CheckPackageNames, TellsInsideFromOutsideFromUnreadable) {
  TempDir temp;
  const auto zip = [&](const std::string& file, const std::string& entry) {
    testing_support::StoredZipWriter writer(temp / file);
    writer.AddFile("Orvane.exe", "MZ");
    // The entry under test comes second, so an outside name is found only if the check reads past
    // the first entry.
    writer.AddFile(entry, "x");
    writer.Finish();
    return temp / file;
  };
  EXPECT_EQ(CheckPackageNames(zip("inside.zip", "payload/x")), PackageNames::Inside);
  // One step down and two up ends one level above the destination.
  EXPECT_EQ(CheckPackageNames(zip("outside.zip", "payload/../../x")), PackageNames::Outside);
  testing_support::TarWriter tar(temp / "package.tar");
  tar.AddFile("Orvane.exe", "MZ");
  tar.Finish();
  EXPECT_EQ(CheckPackageNames(temp / "package.tar"), PackageNames::Unreadable);
}

TEST(UnpackedStaysInside, AcceptsFilesAndFoldersAndHardLinksThatStayInside) {
  TempDir temp;
  const std::filesystem::path root = temp / "root";
  WriteFile(root / "Orvane.exe", "MZ");
  WriteFile(root / "payload" / "deep" / "file.txt", "text");
  EXPECT_TRUE(UnpackedStaysInside(root));
  // The file now has two links and the walk meets both names, so 2 of 2 are inside.
  std::filesystem::create_hard_link(root / "Orvane.exe", root / "payload" / "second-name.exe");
  EXPECT_TRUE(UnpackedStaysInside(root));
}

TEST(UnpackedStaysInside, RefusesAHardLinkWithANameOutside) {
  TempDir temp;
  WriteFile(temp / "outside.ini", "precious");
  WriteFile(temp / "root" / "Orvane.exe", "MZ");
  // Only one of the file's two names is below the root, and 1 < 2 refuses it.
  std::filesystem::create_hard_link(temp / "outside.ini", temp / "root" / "payload.ini");
  EXPECT_FALSE(UnpackedStaysInside(temp / "root"));
  std::filesystem::create_directories(temp / "root" / "payload");
  // The same link one folder deeper shows that the count also covers nested folders.
  std::filesystem::rename(temp / "root" / "payload.ini", temp / "root" / "payload" / "deep.ini");
  EXPECT_FALSE(UnpackedStaysInside(temp / "root"));
}

}  // namespace
}  // namespace launcher
