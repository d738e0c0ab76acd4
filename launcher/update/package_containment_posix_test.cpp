// Links in an unpacked release, as bsdtar creates them from the archive. (The Windows build refuses
// every link it meets, since it cannot read their targets; the stand-in tar of its tests makes none.)
#include <gtest/gtest.h>

#include "launcher/update/package_containment.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

TEST(UnpackedStaysInside, AcceptsOnlyLinksThatDescend) {
  struct Case {
    const char* link;    // below the root
    const char* target;  // as stored in the link
    bool inside;
  };
  const Case cases[] = {
      {"payload/current", "deep/file.txt", true},
      {"also-here", ".", true},
      {"payload/up", "../Orvane.exe", false},  // would stay inside, but ".." is never taken
      {"out", "../outside.ini", false},
      {"absolute", "/etc", false},
      {"payload/chain", "here/..", false},  // "here" is "." of the root: this is the root's parent
      {"dangling", "missing/x", true},      // points nowhere, but never out
  };
  for (const Case& c : cases) {
    TempDir temp;
    const std::filesystem::path root = temp / "root";
    WriteFile(root / "payload" / "deep" / "file.txt", "text");
    std::filesystem::create_directory_symlink(".", root / "here");
    std::filesystem::create_symlink(c.target, root / c.link);
    EXPECT_EQ(UnpackedStaysInside(root), c.inside) << c.link << " -> " << c.target;
  }
}

}  // namespace
}  // namespace launcher
