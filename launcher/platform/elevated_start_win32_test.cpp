// The elevated start under Wine, which has no elevation prompt and runs the program as asked: a
// copy of the test child under the installer's name records its arguments beside itself as it
// ends, so the record is there when the call returns only if the call waited.
#include <gtest/gtest.h>

#include "launcher/platform/elevated_start.h"
#include "testing/processes.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

TEST(ElevatedStart, RunsTheProgramWithItsParametersAndWaitsForIt) {
  testing_support::TempDir temp;
  const std::filesystem::path installer = temp / "vc_redist.x64.exe";
  std::filesystem::copy_file(testing_support::TestChildPath(), installer);
  ASSERT_TRUE(RunElevatedAndWait(installer, L"/install /passive /norestart"));
  EXPECT_EQ(testing_support::ReadFile(temp / "vc_redist.x64.log"),
            "/install /passive /norestart\r\n");  // a text-mode line
}

TEST(ElevatedStart, AProgramThatIsNotThereIsNotStarted) {
  testing_support::TempDir temp;
  EXPECT_FALSE(RunElevatedAndWait(temp / "vc_redist.x64.exe", L"/install /passive /norestart"));
}

}  // namespace
}  // namespace launcher
