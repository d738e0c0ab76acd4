// Extraction where Windows differs: names it cannot store, and paths past the old limit.
#include <windows.h>

#include <gtest/gtest.h>

#include "launcher/content/image_source.h"
#include "launcher/platform/read_only_file.h"
#include "testing/memory_image.h"
#include "testing/temp_dir.h"
#include "testing/xdvdfs_writer.h"

namespace launcher {
namespace {

using testing_support::Dir;
using testing_support::File;
using testing_support::MemoryImage;
using testing_support::TempDir;
using testing_support::XdvdfsNode;
using testing_support::XdvdfsWriter;

// Win32 would write these to a device (silently losing the data), to another name ("trail."
// becomes "trail"), or not at all. Each is refused before anything is written.
TEST(ExtractWin32Test, NamesWindowsCannotStoreAreRefusedBeforeAnythingIsWritten) {
  const char* const names[] = {"nul",      "NUL.txt",    "aux.txt", "COM1",   "con",    "CONIN$",
                               "LPT1.log", "prn.tar.gz", "com9",    "trail.", "space ", "media/Aux"};
  for (const std::string name : names) {
    SCOPED_TRACE(name);
    const std::size_t slash = name.find('/');
    const XdvdfsNode root =
        slash == std::string::npos
            ? Dir("", {File("first", "1"), File(name, "x")})
            : Dir("", {File("first", "1"), Dir(name.substr(0, slash), {File(name.substr(slash + 1), "x")})});
    MemoryImage image(XdvdfsWriter(root).Image());
    TempDir dir;
    std::string error;
    EXPECT_FALSE(image.ExtractAll(dir / "out", {}, {}, error));
    EXPECT_EQ(error, "The disc image is damaged: Windows cannot store the file name \"" + name + "\".");
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
  }
}

// A deep game folder in a long install path: more than 300 characters.
TEST(ExtractWin32Test, PathsPastTheOldLimitAreExtracted) {
  XdvdfsNode inner = File("default.xex", "XEX2 deep");
  for (int level = 5; level >= 0; --level) inner = Dir(std::string(45, static_cast<char>('a' + level)), {inner});
  MemoryImage image(XdvdfsWriter(Dir("", {inner})).Image());
  TempDir dir;
  std::string error;
  ASSERT_TRUE(image.ExtractAll(dir.path(), {}, {}, error)) << error;
  std::filesystem::path target = dir.path();
  for (int level = 0; level < 6; ++level) target /= std::string(45, static_cast<char>('a' + level));
  target /= "default.xex";
  ASSERT_GT(target.native().size(), 300u);
  const std::unique_ptr<ReadOnlyFile> file = OpenRegularFile(target);
  ASSERT_NE(file, nullptr);
  char bytes[9] = {};
  ASSERT_TRUE(file->ReadAt(0, bytes, sizeof bytes));
  EXPECT_EQ(std::string(bytes, sizeof bytes), "XEX2 deep");
  // The second run finds it complete by its size.
  ASSERT_TRUE(image.ExtractAll(dir.path(), {}, {}, error)) << error;
}

}  // namespace
}  // namespace launcher
