// Extraction and listing where the POSIX layer differs or can be observed: links inside the
// destination, names only Windows refuses, and the memory a listing holds.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "launcher/content/image_source.h"
#include "launcher/platform/utf8.h"
#include "testing/memory_image.h"
#include "testing/sparse_image.h"
#include "testing/temp_dir.h"
#include "testing/xdvdfs_writer.h"

namespace launcher {
namespace {

using testing_support::Dir;
using testing_support::File;
using testing_support::MemoryImage;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;
using testing_support::XdvdfsNode;
using testing_support::XdvdfsWriter;

std::string ImageOf(XdvdfsNode root) { return XdvdfsWriter(std::move(root)).Image(); }

TEST(ExtractPosixTest, NothingIsWrittenThroughALinkInsideTheDestination) {
  TempDir dir;
  std::filesystem::create_directories(dir / "outside");
  WriteFile(dir / "victim", "precious");
  std::filesystem::create_directories(dir / "dest");
  std::filesystem::create_directory_symlink(dir / "outside", dir / "dest" / "sub");
  std::filesystem::create_symlink(dir / "victim", dir / "dest" / "victim");
  std::string error;

  // A file whose place holds a link: the link is replaced, its target kept.
  MemoryImage file_over_link(ImageOf(Dir("", {File("victim", "from the disc")})));
  ASSERT_TRUE(file_over_link.ExtractAll(dir / "dest", {}, {}, error)) << error;
  EXPECT_EQ(ReadFile(dir / "victim"), "precious");
  EXPECT_EQ(ReadFile(dir / "dest" / "victim"), "from the disc");
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "dest" / "victim"));

  // A folder that is a link stops the extraction, for a file inside it as for a folder.
  const std::string link_text =
      "Cannot write " + PathToUtf8(dir / "dest" / "sub") + ": a link is in the way. Remove it and try again.";
  for (const XdvdfsNode& root : {Dir("", {Dir("sub", {File("x", "1")})}), Dir("", {Dir("sub", {Dir("deeper", {})})})}) {
    MemoryImage through_link(ImageOf(root));
    EXPECT_FALSE(through_link.ExtractAll(dir / "dest", {}, {}, error));
    EXPECT_EQ(error, link_text);
    EXPECT_TRUE(std::filesystem::is_empty(dir / "outside"));
  }
}

// Windows cannot store these names as they are; POSIX systems can, and the POSIX layer keeps
// writing them.
TEST(ExtractPosixTest, NamesOnlyWindowsRefusesAreWritten) {
  const char* const names[] = {"nul", "NUL.txt", "aux.txt", "COM1", "CON", "CONIN$", "LPT1.log", "trail.", "space "};
  std::vector<XdvdfsNode> files;
  for (const char* name : names) files.push_back(File(name, name));
  MemoryImage image(ImageOf(Dir("", files)));
  TempDir dir;
  std::string error;
  ASSERT_TRUE(image.ExtractAll(dir / "out", {}, {}, error)) << error;
  for (const char* name : names) EXPECT_EQ(ReadFile(dir / "out" / name), name);
}

// 33 nested folders, each with a table of 64 MiB (the most accepted) that holds one entry. A
// listing that kept each table while walking the folders below it would hold 33 x 64 MiB, over
// 2 GiB; releasing each table once its entries are queued holds one. Measured as the peak
// resident memory of a child process doing only the listing.
TEST(ListingMemoryPosixTest, OneDirectoryTableIsHeldAtATime) {
  constexpr std::uint32_t kTable = 64u << 20;
  constexpr std::uint32_t kSectorsPerTable = kTable / 2048;
  constexpr int kLevels = 33;
  testing_support::SparseImage image(std::uint64_t{33 + kLevels * kSectorsPerTable} * 2048 + kTable);
  std::string descriptor = "MICROSOFT*XBOX*MEDIA";
  descriptor += std::string("\x21\0\0\0\0\0\0\x04", 8);  // root at sector 33, 64 MiB
  image.Put(0x10000, descriptor);
  for (int level = 0; level < kLevels; ++level) {
    XdvdfsNode folder = Dir("d", {});
    folder.start_sector = 33 + (level + 1) * kSectorsPerTable;
    folder.table_size = kTable;
    image.Put(std::uint64_t{33 + level * kSectorsPerTable} * 2048, testing_support::DirectoryTable(Dir("", {folder})));
  }

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(120);
    std::vector<ImageEntry> entries;
    std::string error;
    _exit(image.ListFiles(entries, error) && entries.size() == kLevels ? 0 : 1);
  }
  int status = 0;
  rusage usage{};
  ASSERT_EQ(wait4(child, &status, 0, &usage), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the listing failed or did not end";
  const long peak_mib = usage.ru_maxrss / 1024;  // ru_maxrss is in KiB
  EXPECT_LT(peak_mib, 1024) << "peak resident memory of the listing: " << peak_mib << " MiB";
}

}  // namespace
}  // namespace launcher
