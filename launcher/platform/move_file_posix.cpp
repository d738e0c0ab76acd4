/*
 * Tries a plain rename first and copies, then removes, only when the two paths lie on different
 * file systems (EXDEV).
 */
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "launcher/platform/move_file.h"

namespace launcher {

bool MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  // errno is read before any other call can replace it.
  if (errno != EXDEV) return false;
  std::error_code error;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
  if (error) return false;
  std::filesystem::remove(from, error);
  return true;
}

}  // namespace launcher
