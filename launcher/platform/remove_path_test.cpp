// The removals portable code uses, on both platforms: on Windows they walk folders themselves
// (remove_path_win32.cpp), and must keep std::filesystem's contract that callers rely on.
#include "launcher/platform/remove_path.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using testing_support::WriteFile;

TEST(RemovePath, RemovesWhatIsThereAndCountsNothingThereAsDone) {
  testing_support::TempDir temp;
  WriteFile(temp / "file.txt", "x");
  WriteFile(temp / "tree" / "a.txt", "a");
  WriteFile(temp / "tree" / "sub" / "deeper" / "b.txt", "b");
  fs::create_directories(temp / "tree" / "empty");
  fs::create_directories(temp / "empty");
  WriteFile(temp / "full" / "kept.txt", "kept");
  const struct {
    const char* name;
    void (*remove)(const fs::path&, std::error_code&);
    fs::path path;
    bool fails;  // and leaves the path as it was
  } cases[] = {
      {"a file", RemovePath, temp / "file.txt", false},
      {"an empty folder", RemovePath, temp / "empty", false},
      {"a folder with files in it, alone", RemovePath, temp / "full", true},
      {"nothing", RemovePath, temp / "missing", false},
      {"a tree", RemoveTree, temp / "tree", false},
      {"no tree", RemoveTree, temp / "missing", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code error = std::make_error_code(std::errc::interrupted);  // cleared by the call
    c.remove(c.path, error);
    EXPECT_EQ(static_cast<bool>(error), c.fails) << error.message();
    EXPECT_EQ(fs::exists(c.path), c.fails);
  }
  EXPECT_EQ(testing_support::ReadFile(temp / "full" / "kept.txt"), "kept");
}

}  // namespace
}  // namespace launcher
