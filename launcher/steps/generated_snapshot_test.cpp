// SnapshotFiles and RestoreUnchanged: after a recompile that rewrote every file, only the files
// whose bytes are as before get their old modification time back.
#include "launcher/steps/generated_snapshot.h"

#include <gtest/gtest.h>

#include "launcher/tools/sha256.h"
#include "testing/build_step_fixture.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(GeneratedSnapshot, OnlyFilesWithTheirOldBytesGetTheirOldTimeBack) {
  const TempDir temp;
  const fs::path folder = temp / "generated";
  const auto long_ago = testing_support::LongAgo();
  for (const char* name : {"default/same.cpp", "default/changed.cpp", "default/gone.cpp", "other.cmake"}) {
    WriteFile(folder / name, std::string("before: ") + name);
    fs::last_write_time(folder / name, long_ago);
  }
  const Snapshot snapshot = SnapshotFiles(folder, Sha256File);
  ASSERT_EQ(snapshot.size(), 4u);
  EXPECT_EQ(snapshot.at(folder / "default" / "same.cpp").last_write, long_ago);
  EXPECT_EQ(snapshot.begin()->first, folder / "default" / "changed.cpp");  // in path order

  // The recompiler writes every file anew, one with new bytes, and one no more.
  WriteFile(folder / "default" / "same.cpp", "before: default/same.cpp");
  WriteFile(folder / "other.cmake", "before: other.cmake");
  WriteFile(folder / "default" / "changed.cpp", "after");
  fs::remove(folder / "default" / "gone.cpp");
  WriteFile(folder / "default" / "new.cpp", "new");

  EXPECT_EQ(RestoreUnchanged(snapshot, Sha256File), 2u);
  EXPECT_EQ(fs::last_write_time(folder / "default" / "same.cpp"), long_ago);
  EXPECT_EQ(fs::last_write_time(folder / "other.cmake"), long_ago);
  EXPECT_NE(fs::last_write_time(folder / "default" / "changed.cpp"), long_ago);
  EXPECT_FALSE(fs::exists(folder / "default" / "gone.cpp"));
}

TEST(GeneratedSnapshot, NoFolderIsAnEmptySnapshot) {
  const TempDir temp;
  EXPECT_TRUE(SnapshotFiles(temp / "generated", Sha256File).empty());
  EXPECT_EQ(RestoreUnchanged({}, Sha256File), 0u);
}

}  // namespace
}  // namespace launcher
