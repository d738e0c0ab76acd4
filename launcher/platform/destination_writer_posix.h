// The POSIX destination writer's one system call that tests replace: the in-kernel copy from a
// source file into the temporary file (copy_file_range on Linux). A test hands its own to
// MakePosixPlatform to make it fail with each error, or copy only part of what is asked.
#ifndef ORVANE_LAUNCHER_PLATFORM_DESTINATION_WRITER_POSIX_H
#define ORVANE_LAUNCHER_PLATFORM_DESTINATION_WRITER_POSIX_H

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <memory>

#include "launcher/platform/destination_writer_platform.h"

namespace launcher {

// Copies up to `length` bytes from `from` at `*from_position` (which it advances) to the current
// position of `to`: the count copied, 0 when nothing could be, or -1 with errno set.
using CopyRangeCall = std::function<ssize_t(int from, off_t* from_position, int to, std::size_t length)>;

// copy_file_range where the system has it; elsewhere -1 with ENOSYS.
ssize_t SystemCopyRange(int from, off_t* from_position, int to, std::size_t length);

std::unique_ptr<DestinationWriter::Platform> MakePosixPlatform(CopyRangeCall copy_range);

}  // namespace launcher

#endif
