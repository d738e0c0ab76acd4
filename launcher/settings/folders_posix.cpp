// The XDG equivalents of the Windows known folders, for building and testing here.
#include <atomic>
#include <cstdlib>
#include <system_error>

#include "launcher/settings/folders.h"

namespace launcher {
namespace {

// Atomic, so that lookups on different threads are all counted.
std::atomic<std::uint64_t> lookups{0};

std::filesystem::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // Only an absolute path counts. An unset, empty or relative value gives an empty path, which
  // sends the callers on to their fallback.
  return value != nullptr && value[0] == '/' ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

std::filesystem::path LocalAppDataFolder() {
  // Counts the call, not the variables read: falling back to HOME still adds one.
  ++lookups;
  std::filesystem::path data = FromEnvironment("XDG_DATA_HOME");
  if (!data.empty()) return data;
  const std::filesystem::path home = FromEnvironment("HOME");
  return home.empty() ? home : home / ".local" / "share";
}

std::filesystem::path ProfileFolder() {
  ++lookups;
  return FromEnvironment("HOME");
}

std::filesystem::path DesktopFolder() {
  ++lookups;
  std::filesystem::path desktop = FromEnvironment("XDG_DESKTOP_DIR");
  // Each ProfileFolder call counts as well, so a Desktop found through HOME adds three lookups in
  // all.
  if (desktop.empty() && !ProfileFolder().empty()) desktop = ProfileFolder() / "Desktop";
  std::error_code error;
  // With the error code, a folder that cannot be examined gives false instead of an exception.
  return !desktop.empty() && std::filesystem::is_directory(desktop, error) ? desktop : std::filesystem::path();
}

// Nothing here blocks unknown programs from a folder as Controlled folder access does.
std::vector<std::filesystem::path> ControlledFolders() { return {}; }

std::filesystem::path RunningExecutablePath() {
  ++lookups;
  std::error_code error;
  // On Linux this link names the running executable; where it cannot be read, the result is empty.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : exe;
}

std::uint64_t FolderLookupCount() { return lookups.load(); }

}  // namespace launcher
