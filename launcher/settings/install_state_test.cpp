#include "launcher/settings/install_state.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

TEST(InstallState, VersionComesFromTheRecordOnlyWhenTheGameExists) {
  struct Case {
    bool exe;
    const char* record;  // nullptr: no record file
    const char* version;
  };
  const Case cases[] = {
      {false, "version=1.1.0\n", ""},  // no rf2.exe: nothing installed, whatever the record says
      {true, nullptr, "1.0"},
      {true, "version=\n", "1.0"},
      {true, "version=1.1.0\r\n", "1.1.0"},
      {true, "\n\nname=x\nversion=1.2\nversion=9\n", "1.2"},  // the first usable line wins
      {true, "Version=2\n", "1.0"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    TempDir dir;
    if (cases[i].exe) WriteFile(dir / "rf2.exe", "MZ");
    if (cases[i].record != nullptr) WriteFile(dir / "Orvane-install.ini", cases[i].record);
    EXPECT_EQ(ReadInstalledVersion(dir.path()), cases[i].version) << "case " << i;
  }
}

}  // namespace
}  // namespace launcher
