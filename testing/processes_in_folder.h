// The processes working inside a folder, for tests that check that a cancelled build left no tool
// behind: every tool of a build runs with its current folder under the install folder (CMake in
// the project, Ninja and the compilers in the build folder). POSIX only, read from /proc; on
// Windows the job object that holds a build's tools is what ends them.
#ifndef ORVANE_TESTING_PROCESSES_IN_FOLDER_H
#define ORVANE_TESTING_PROCESSES_IN_FOLDER_H

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct FolderProcess {
  long pid = 0;
  std::string command_line;  // its arguments separated by spaces
};

// Every process (of any parent) whose current folder is `folder` or lies below it. Processes that
// end while the list is made may or may not be in it.
std::vector<FolderProcess> ProcessesWorkingIn(const std::filesystem::path& folder);

// The processes still working in the folder once `limit` has passed, or none as soon as none is.
// A kill takes effect asynchronously, so a test that killed a build allows its tools a moment.
std::vector<FolderProcess> ProcessesLeftIn(const std::filesystem::path& folder, std::chrono::milliseconds limit);

}  // namespace testing_support

#endif
