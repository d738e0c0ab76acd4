/*
 * Tests for another holder by asking for an open that shares nothing.
 */
#include <windows.h>

#include "launcher/platform/unique_handle_win32.h"
#include "payload-sample/tests/payload_fixture.h"

namespace payload_testing {

bool ExecutableInUse(const std::filesystem::path& executable) {
  const launcher::UniqueFileHandle file(
      CreateFileW(executable.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  // A missing file fails with a different error and reads as not in use.
  return !file && GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace payload_testing
