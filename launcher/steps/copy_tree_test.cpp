// CopyTreeChanged, which makes each copy through the destination writer: what it writes, what it
// leaves alone (an unchanged file keeps its modification time), and the errors it reports.
#include "launcher/steps/copy_tree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "launcher/platform/utf8.h"
#include "testing/build_step_fixture.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using testing::StartsWith;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

const fs::file_time_type kLongAgo = testing_support::LongAgo();

class CopyTreeChangedTest : public ::testing::Test {
 protected:
  CopyTreeChangedTest() {
    WriteFile(src_ / "top.txt", "top");
    WriteFile(src_ / "a" / "one.bin", std::string(70000, '1'));
    WriteFile(src_ / "a" / "b" / "two.txt", "two");
    fs::create_directories(src_ / "a" / "nothing here");
  }

  std::int32_t Copy() {
    error_.clear();
    return CopyTreeChanged(src_, dst_, error_);
  }

  void AgeEveryTarget() {
    for (const char* name : {"top.txt", "a/one.bin", "a/b/two.txt"}) fs::last_write_time(dst_ / name, kLongAgo);
  }

  TempDir temp_;
  fs::path src_ = temp_ / "src";
  fs::path dst_ = temp_ / "dst";
  std::string error_;
};

TEST_F(CopyTreeChangedTest, CopiesEveryFileOnceAndThenOnlyWhatChanged) {
  ASSERT_EQ(Copy(), 3) << error_;
  EXPECT_EQ(ReadFile(dst_ / "a" / "one.bin"), std::string(70000, '1'));
  EXPECT_EQ(ReadFile(dst_ / "a" / "b" / "two.txt"), "two");
  EXPECT_FALSE(fs::exists(dst_ / "a" / "nothing here"));  // no file, no folder

  AgeEveryTarget();
  EXPECT_EQ(Copy(), 0);
  for (const char* name : {"top.txt", "a/one.bin", "a/b/two.txt"}) {
    EXPECT_EQ(fs::last_write_time(dst_ / name), kLongAgo) << name << " was written again";
  }

  WriteFile(src_ / "a" / "one.bin", std::string(69999, '1') + "2");  // same size, last byte differs
  EXPECT_EQ(Copy(), 1);
  EXPECT_EQ(ReadFile(dst_ / "a" / "one.bin"), std::string(69999, '1') + "2");
  EXPECT_NE(fs::last_write_time(dst_ / "a" / "one.bin"), kLongAgo);
  EXPECT_EQ(fs::last_write_time(dst_ / "top.txt"), kLongAgo);

  // A target changed in place is put back; no temporary file stays beside it.
  WriteFile(dst_ / "a" / "b" / "two.txt", "tampered");
  EXPECT_EQ(Copy(), 1);
  EXPECT_EQ(ReadFile(dst_ / "a" / "b" / "two.txt"), "two");
  for (const auto& entry : fs::recursive_directory_iterator(dst_)) {
    EXPECT_THAT(PathToUtf8(entry.path().filename()), testing::Not(testing::HasSubstr(".orvane-new")));
  }
}

TEST_F(CopyTreeChangedTest, AMissingSourceIsAReadingError) {
  const fs::path missing = temp_ / "missing";
  EXPECT_EQ(CopyTreeChanged(missing, dst_, error_), -1);
  EXPECT_THAT(error_, StartsWith("Reading " + PathToUtf8(missing) + " failed: "));
  EXPECT_GT(error_.size(), ("Reading " + PathToUtf8(missing) + " failed: ").size());  // the system's reason
}

// A folder where a file must go cannot be copied over; the files copied before it stay.
TEST_F(CopyTreeChangedTest, ACopyThatFailsNamesItsFile) {
  fs::create_directories(dst_ / "top.txt" / "in the way");
  EXPECT_EQ(Copy(), -1);
  EXPECT_THAT(error_, StartsWith("Copying " + PathToUtf8(src_ / "top.txt") + " failed: "));
}

}  // namespace
}  // namespace launcher
