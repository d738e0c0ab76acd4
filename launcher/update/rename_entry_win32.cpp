/*
 * Moves the entry with one MoveFileAt call, the flags covering replacement and other volumes.
 */
#include "launcher/platform/file_calls_win32.h"
#include "launcher/platform/system_message_win32.h"
#include "launcher/update/rename_entry.h"

namespace launcher {

bool RenameEntry(const std::filesystem::path& from, const std::filesystem::path& to, std::string& system_message) {
  if (MoveFileAt(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) return true;
  // The error is fetched before another system call can replace it.
  system_message = SystemMessage(GetLastError());
  return false;
}

}  // namespace launcher
