/*
 * Makes a folder per process inside the build tree, clears those of processes that are gone and
 * refuses to run on a filesystem in memory. The folder is removed by the destructor or, when the
 * program ends through std::exit, by an exit handler that walks a shared list. The filesystem's
 * type comes from the longest mount point that holds the path.
 */
#include "bench/scratch_folder.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "launcher/settings/folders.h"

namespace bench {
namespace {

// "\040" and the other octal escapes of the mount table's paths.
std::string Unescaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Turns "/my\040disk" into "/my disk": 040 in octal is 32, a space.
    if (text[i] == '\\' && i + 3 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 3), nullptr, 8));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool IsUnder(const std::string& path, const std::string& mount) {
  if (mount == "/") return true;
  // The character after the prefix must be a slash, or /home2 would pass as lying under /home.
  return path.compare(0, mount.size(), mount) == 0 && (path.size() == mount.size() || path[mount.size()] == '/');
}

// Folders of benchmarks that ended without removing theirs (killed, or interrupted): their
// process is gone.
void RemoveAbandoned(const std::filesystem::path& parent) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
    const std::string name = entry.path().filename().string();
    const std::size_t dash = name.rfind('-');
    // "sha256-4321" gives 4321. A name without a number gives 0, which kill would take as our own
    // process group. Signal 0 only tests for existence, and EPERM means the process lives under
    // another user, so only ESRCH counts as gone.
    const pid_t owner = dash == std::string::npos ? 0 : static_cast<pid_t>(std::atol(name.c_str() + dash + 1));
    if (owner > 0 && kill(owner, 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), error);
  }
}

// std::exit, which a failed run ends the benchmark with, skips the destructors of local objects.
std::vector<std::filesystem::path>& LiveFolders() {
  static std::vector<std::filesystem::path> folders;
  return folders;
}

void RemoveLiveFolders() {
  std::error_code ignored;
  for (const std::filesystem::path& folder : LiveFolders()) std::filesystem::remove_all(folder, ignored);
}

}  // namespace

std::string FilesystemType(const std::filesystem::path& path) {
  std::error_code error;
  const std::string target = std::filesystem::weakly_canonical(path, error).string();
  std::ifstream table("/proc/self/mountinfo");
  std::string best_mount, best_type = "unknown";
  // Fields: id parent major:minor root mount-point options [optional...] - type source options.
  for (std::string line; std::getline(table, line);) {
    std::istringstream fields(line);
    std::string id, parent, device, root, mount, field;
    fields >> id >> parent >> device >> root >> mount;
    while (fields >> field && field != "-") {
    }
    std::string type;
    fields >> type;
    mount = Unescaped(mount);
    // Of / and /home, which both hold /home/a, the longer wins. At equal length the later line
    // replaces the earlier, for a mount made over another at the same point.
    if (IsUnder(target, mount) && mount.size() >= best_mount.size()) {
      best_mount = mount;
      best_type = type;
    }
  }
  return best_type;
}

ScratchFolder::ScratchFolder(const std::string& name) {
  const std::filesystem::path parent = launcher::ExeFolder().parent_path() / "bench-scratch";
  path_ = parent / (name + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(path_);
  RemoveAbandoned(parent);
  // Calling LiveFolders() first builds the list before the handler is registered, so at exit the
  // handler runs before the list is destroyed. The list never shrinks, so this registers once.
  if (LiveFolders().empty()) std::atexit(RemoveLiveFolders);
  LiveFolders().push_back(path_);
  const std::string type = FilesystemType(path_);
  std::printf("scratch folder %s, filesystem %s\n", path_.c_str(), type.c_str());
  if (type == "tmpfs" || type == "ramfs") {
    std::fprintf(stderr, "refusing to benchmark on %s: there a flush to the disk costs nothing\n", type.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    std::exit(1);
  }
  std::fflush(stdout);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace bench
