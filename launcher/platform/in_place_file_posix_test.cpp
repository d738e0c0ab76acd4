// What a failed flock means: the build holds back for another run's lock, goes on without locks
// where the file system keeps none, and refuses on anything else.
#include <gtest/gtest.h>

#include <cerrno>

#include "launcher/platform/in_place_file.h"

namespace launcher {
namespace {

TEST(InPlaceFileLock, FlockErrorsAreHeldUnsupportedOrFailed) {
  const struct {
    int error;
    FileLock outcome;
    const char* text;
  } cases[] = {
      {EWOULDBLOCK, FileLock::Held, ""},
      {ENOLCK, FileLock::Unsupported, "No locks available"},
      {EOPNOTSUPP, FileLock::Unsupported, "Operation not supported"},
      {EIO, FileLock::Failed, "Input/output error"},
      {EBADF, FileLock::Failed, "Bad file descriptor"},
  };
  for (const auto& c : cases) {
    const LockAttempt attempt = LockFailure(static_cast<unsigned long>(c.error));
    EXPECT_EQ(attempt.outcome, c.outcome) << c.error;
    EXPECT_EQ(attempt.system_text, c.text) << c.error;
  }
}

}  // namespace
}  // namespace launcher
