#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "launcher/platform/unique_fd_posix.h"
#include "testing/processes_in_folder.h"
#include "testing/wait_until.h"

namespace testing_support {
namespace {

bool IsPid(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// True when `path` is `folder` or lies below it, compared folder by folder.
bool Within(const std::filesystem::path& path, const std::filesystem::path& folder) {
  return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

// The process may end while we read: what arrived until then counts. (An ifstream read through
// istreambuf_iterator throws from its buffer on a read error, "No such process" here, and from a
// thread that ended the test program.)
std::string CommandLineOf(const std::filesystem::path& proc_entry) {
  std::string text;
  const launcher::UniqueFd file(open((proc_entry / "cmdline").c_str(), O_RDONLY | O_CLOEXEC));
  if (!file) return text;
  char chunk[4096];
  for (ssize_t got; (got = read(file.Get(), chunk, sizeof(chunk))) > 0;)
    text.append(chunk, static_cast<std::size_t>(got));
  while (!text.empty() && text.back() == '\0') text.pop_back();
  std::replace(text.begin(), text.end(), '\0', ' ');
  return text;
}

}  // namespace

std::vector<FolderProcess> ProcessesWorkingIn(const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
  std::vector<FolderProcess> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (!IsPid(name)) continue;
    std::error_code unreadable;  // gone meanwhile, or a zombie
    const std::filesystem::path cwd = std::filesystem::read_symlink(entry.path() / "cwd", unreadable);
    if (unreadable || !Within(cwd, root)) continue;
    found.push_back({std::stol(name), CommandLineOf(entry.path())});
  }
  return found;
}

std::vector<FolderProcess> ProcessesLeftIn(const std::filesystem::path& folder, std::chrono::milliseconds limit) {
  std::vector<FolderProcess> left;
  WaitUntil(
      [&] {
        left = ProcessesWorkingIn(folder);
        return left.empty();
      },
      limit);
  return left;
}

}  // namespace testing_support
