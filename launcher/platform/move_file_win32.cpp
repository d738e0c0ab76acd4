/*
 * Moves with a single call, whose flags allow replacing the target and copying across volumes.
 */
#include "launcher/platform/file_calls_win32.h"
#include "launcher/platform/move_file.h"

namespace launcher {

bool MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  return MoveFileAt(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED);
}

}  // namespace launcher
