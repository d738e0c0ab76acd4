// The descriptor behind a ReadOnlyFile of the POSIX layer, for system calls that work on two
// files at once (the destination writer's in-kernel copy).
#ifndef ORVANE_LAUNCHER_PLATFORM_READ_ONLY_FILE_POSIX_H
#define ORVANE_LAUNCHER_PLATFORM_READ_ONLY_FILE_POSIX_H

#include "launcher/platform/read_only_file.h"

namespace launcher {

// -1 when `file` is not one OpenRegularFile opened (a test's own ReadOnlyFile, for example).
int DescriptorOf(const ReadOnlyFile& file);

}  // namespace launcher

#endif
