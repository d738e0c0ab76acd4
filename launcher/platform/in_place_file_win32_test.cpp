// What a failed LockFileEx means: the build holds back for another run's lock, goes on without
// locks where the file system keeps none (a network share or a driver that cannot), and refuses
// on anything else.
#include <windows.h>

#include <gtest/gtest.h>

#include "launcher/platform/in_place_file.h"
#include "launcher/platform/system_message_win32.h"

namespace launcher {
namespace {

TEST(InPlaceFileLock, LockFileExErrorsAreHeldUnsupportedOrFailed) {
  const struct {
    DWORD error;
    FileLock outcome;
  } cases[] = {
      {ERROR_LOCK_VIOLATION, FileLock::Held},       {ERROR_IO_PENDING, FileLock::Held},
      {ERROR_NOT_SUPPORTED, FileLock::Unsupported}, {ERROR_INVALID_FUNCTION, FileLock::Unsupported},
      {ERROR_ACCESS_DENIED, FileLock::Failed},      {ERROR_INVALID_HANDLE, FileLock::Failed},
  };
  for (const auto& c : cases) {
    const LockAttempt attempt = LockFailure(c.error);
    EXPECT_EQ(attempt.outcome, c.outcome) << c.error;
    EXPECT_EQ(attempt.system_text, c.outcome == FileLock::Held ? std::string() : SystemMessage(c.error)) << c.error;
  }
}

}  // namespace
}  // namespace launcher
