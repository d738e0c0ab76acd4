#include <gtest/gtest.h>

#include "launcher/platform/read_only_file.h"

namespace launcher {
namespace {

// Devices open like files on Windows; reading NUL gives nothing and CONIN$ would wait for typing.
TEST(ReadOnlyFileWin32Test, DevicesAreRefused) {
  for (const char* device : {"NUL", "\\\\.\\NUL", "CONIN$"}) EXPECT_EQ(OpenRegularFile(device), nullptr) << device;
}

}  // namespace
}  // namespace launcher
