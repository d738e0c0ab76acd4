#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "launcher/update/rename_entry.h"

namespace launcher {
namespace {

// Between file systems: a copy of the whole entry (links copied as links), then the original goes.
bool CopyThenRemove(const std::filesystem::path& from, const std::filesystem::path& to, std::string& system_message) {
  using std::filesystem::copy_options;
  std::error_code error;
  std::filesystem::copy(
      from, to, copy_options::recursive | copy_options::copy_symlinks | copy_options::overwrite_existing, error);
  if (error) {
    system_message = error.message();
    std::filesystem::remove_all(to, error);
    return false;
  }
  std::filesystem::remove_all(from, error);
  return true;
}

}  // namespace

bool RenameEntry(const std::filesystem::path& from, const std::filesystem::path& to, std::string& system_message) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  const int code = errno;
  if (code == EXDEV) return CopyThenRemove(from, to, system_message);
  system_message = std::strerror(code);
  return false;
}

}  // namespace launcher
