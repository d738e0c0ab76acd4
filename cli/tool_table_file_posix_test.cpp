// Devices and pipes as the tool table: refused at once, never read (from /dev/zero that would go
// on until memory ran out; from a pipe with no writer it would wait forever).
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "cli/tool_table_file.h"
#include "testing/temp_dir.h"

namespace cli {
namespace {

TEST(ToolTableFile, DevicesAndPipesAreNotRegularFiles) {
  const testing_support::TempDir temp;
  ASSERT_EQ(mkfifo((temp / "pipe").c_str(), 0600), 0);
  for (const std::filesystem::path& path : {std::filesystem::path("/dev/zero"), temp / "pipe"}) {
    std::string problem;
    EXPECT_FALSE(ReadToolTableFile(path, problem)) << path;
    EXPECT_EQ(problem, "not a regular file") << path;
  }
}

}  // namespace
}  // namespace cli
