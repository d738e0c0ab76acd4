// The run's own files in the install folder where links stand at their places (left by a tool or
// planted by anything that can write the folder): the links are replaced, and nothing they lead to
// is emptied, written or locked.
#include <gtest/gtest.h>

#include "launcher/pipeline/pipeline.h"
#include "launcher/platform/utf8.h"
#include "testing/temp_dir.h"
#include "testing/wait_until.h"

namespace launcher {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;

TEST(PipelinePosix, TheBuildLogAndTheLockReplaceLinksAtTheirPlaces) {
  TempDir temp;
  testing_support::WriteFile(temp / "outside" / "victim", "precious");
  std::filesystem::create_directories(temp / "install");
  for (const char* name : {"Orvane-build.log", "Orvane-build.lock"}) {
    std::filesystem::create_symlink(temp / "outside" / "victim", temp / "install" / name);
  }
  StepTable table;
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i] = [i](Pipeline& p, const BuildRequest&) {
      p.SetRunning(i);
      p.MarkSkipped(i, "Already present.");
      return true;
    };
  }
  Pipeline pipeline(table);
  BuildRequest request;
  request.install_dir = temp / "install";
  pipeline.Start(request);
  ASSERT_TRUE(testing_support::WaitUntil([&] {
    const std::vector<std::string> last = pipeline.CopyLogTail(1);
    return !pipeline.running && !last.empty() && last[0] == "Done.";
  }));

  EXPECT_TRUE(pipeline.succeeded);
  EXPECT_EQ(ReadFile(temp / "outside" / "victim"), "precious");
  for (const char* name : {"Orvane-build.log", "Orvane-build.lock"}) {
    EXPECT_EQ(std::filesystem::symlink_status(temp / "install" / name).type(), std::filesystem::file_type::regular)
        << name;
  }
  EXPECT_EQ(ReadFile(temp / "install" / "Orvane-build.log"),
            "Orvane launcher build log\nInstall folder: " + PathToUtf8(temp / "install") + "\nDone.\n");
}

}  // namespace
}  // namespace launcher
