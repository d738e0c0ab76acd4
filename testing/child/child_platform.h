// The few OS calls the test child needs, one file per platform.
#ifndef ORVANE_TESTING_CHILD_CHILD_PLATFORM_H
#define ORVANE_TESTING_CHILD_CHILD_PLATFORM_H

#include <functional>
#include <string>
#include <vector>

namespace test_child {

// Output is written byte for byte: no text-mode line-end translation.
void PrepareOutput();
long OwnProcessId();
// Starts this program again with one argument, sharing our standard output and error, and does
// not wait for it. False when it could not be started.
bool StartSelf(const char* mode);
// The same, but the new process leads a process group of its own (POSIX), as Ninja starts its
// jobs, or a console process group of its own (Windows), so only a kill of the whole tree, not one
// of the tool's group, ends it.
bool StartSelfInOwnGroup(const char* mode);
// Closes our standard output and error, so that we no longer hold whoever reads them.
void ReleaseOutput();
// Processes we start from now on do not inherit our standard output and error unless handed
// them explicitly (Windows passes every inheritable handle on).
void KeepOutputFromChildren();
// Every NAME=value entry of our environment, as UTF-8.
std::vector<std::string> EnvironmentEntries();
// Opens the existing file `path` to read it with no sharing at all, as a virus scanner may: on
// Windows nobody else can open, rename or delete it until it is closed (POSIX: an exclusive
// flock). Calls `while_held`, then closes it. False when it could not be opened.
bool HoldFile(const char* path, const std::function<void()>& while_held);

}  // namespace test_child

#endif
