// Helpers for tests that start real processes.
#ifndef ORVANE_TESTING_PROCESSES_H
#define ORVANE_TESTING_PROCESSES_H

#include <filesystem>
#include <string>

namespace testing_support {

// The orvane_test_child program built next to the running test executable.
std::filesystem::path TestChildPath();
// The test child's path quoted for a command line, followed by a space and `arguments`.
std::wstring TestChildCommand(const std::wstring& arguments);
// True while the process with this id exists and has not ended (a zombie counts as ended).
bool ProcessIsRunning(long pid);
// True once a process that was killed has ended. A kill is delivered asynchronously: a process
// whose pipes are already closed may still be finishing its exit, so this allows it up to five
// seconds before calling it a survivor. The limit only guards against a hang.
bool EndsAfterKill(long pid);
// True for an environment entry the system adds to every environment a child is given, which a
// test of an exact environment must allow (Wine's own variables, a drive's current folder).
bool AddedToEveryEnvironment(const std::string& entry);

}  // namespace testing_support

#endif
