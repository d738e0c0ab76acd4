/*
 * Writes small disc images into a temporary folder and opens them again through OpenDiscImage. The
 * tests cover a file system at each accepted base, the shortest file that still opens, and an
 * image changed and moved while it is held open. Each test builds its own files, so their order
 * doesn't matter.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "launcher/content/image_source.h"
#include "testing/temp_dir.h"
#include "testing/xdvdfs_writer.h"

namespace launcher {
namespace {

using testing_support::Dir;
using testing_support::File;
using testing_support::TempDir;
using testing_support::XdvdfsWriter;

TEST(DiscImageTest, OpensTheFileSystemAtEachKnownPartitionOffset) {
  TempDir dir;
  const XdvdfsWriter writer(Dir("", {File("default.xex", "XEX2 body")}));
  for (const std::uint64_t base : {0x00000000ull, 0x0FD90000ull, 0x02080000ull, 0x18300000ull}) {
    SCOPED_TRACE(base);
    // Each pass rewrites the same path; the image of the pass before was closed when that pass
    // ended.
    writer.WriteDiscImage(dir / "disc.iso", base);
    std::string error;
    const std::unique_ptr<ImageSource> image = OpenDiscImage(dir / "disc.iso", error);
    ASSERT_NE(image, nullptr) << error;
    std::vector<ImageEntry> entries;
    ASSERT_TRUE(image->ListFiles(entries, error)) << error;
    ASSERT_EQ(entries.size(), 1u);
    std::vector<std::uint8_t> data;
    ASSERT_TRUE(image->ReadFile(entries[0], data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "XEX2 body");
  }
}

// The descriptor's 32 bytes end at 0x10020: one byte short and the file is no image.
TEST(DiscImageTest, FilesWithoutAWholeDescriptorAreRefused) {
  TempDir dir;
  std::string bytes(0x10020, '\0');
  bytes.replace(0x10000, 20, "MICROSOFT*XBOX*MEDIA");
  testing_support::WriteFile(dir / "exact.iso", bytes);
  // Leaves 31 descriptor bytes with the 20-byte magic still whole, so the refusal comes from the
  // failed read and not from a wrong magic.
  testing_support::WriteFile(dir / "short.iso", bytes.substr(0, 0x1001F));
  std::string error;
  EXPECT_NE(OpenDiscImage(dir / "exact.iso", error), nullptr);
  for (const char* name : {"short.iso", "missing.iso"}) {
    SCOPED_TRACE(name);
    // OpenDiscImage sets the text only when it fails, so clearing it proves that this pass wrote
    // it.
    error.clear();
    EXPECT_EQ(OpenDiscImage(dir / name, error), nullptr);
    EXPECT_EQ(error, "This file is not an Xbox 360 disc image.");
  }
}

// Players keep images open in other programs; holding one must not lock them out.
TEST(DiscImageTest, AnOpenImageCanStillBeWrittenAndRenamedByOthers) {
  TempDir dir;
  XdvdfsWriter(Dir("", {File("a", "1")})).WriteDiscImage(dir / "disc.iso", 0);
  std::string error;
  const std::unique_ptr<ImageSource> image = OpenDiscImage(dir / "disc.iso", error);
  ASSERT_NE(image, nullptr) << error;
  {
    std::fstream other(dir / "disc.iso", std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(other.is_open());
    other.seekp(0);
    // Byte 0 lies before the descriptor at 0x10000, so the image can still be listed below.
    other.write("Z", 1);
    EXPECT_TRUE(other.flush());
  }
  std::error_code rename_error;
  std::filesystem::rename(dir / "disc.iso", dir / "moved.iso", rename_error);
  EXPECT_FALSE(rename_error) << rename_error.message();
  std::vector<ImageEntry> entries;
  // The old path is gone by now, so this listing has to come through the file already held open.
  EXPECT_TRUE(image->ListFiles(entries, error)) << error;
}

}  // namespace
}  // namespace launcher
