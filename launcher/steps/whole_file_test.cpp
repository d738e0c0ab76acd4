#include "launcher/steps/whole_file.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace launcher {
namespace {

// A folder where the stamp or the manifest should be reads as nothing; it once ended the build
// worker with an exception from the stream's buffer.
TEST(WholeFile, ReadsARegularFileAndNothingElse) {
  const testing_support::TempDir temp;
  testing_support::WriteFile(temp / "stamp", std::string("a\r\nb\0c", 6));
  std::filesystem::create_directories(temp / "folder");
  EXPECT_EQ(ReadWholeFile(temp / "stamp"), std::string("a\r\nb\0c", 6));
  EXPECT_EQ(ReadWholeFile(temp / "folder"), "");
  EXPECT_EQ(ReadWholeFile(temp / "missing"), "");
}

}  // namespace
}  // namespace launcher
