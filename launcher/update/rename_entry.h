// Moving one top-level entry of the launcher's folder (a file or a folder) to another name, as the
// self-install does: an existing file at the destination is replaced, and between volumes the
// entry is copied and the original removed.
#ifndef ORVANE_LAUNCHER_UPDATE_RENAME_ENTRY_H
#define ORVANE_LAUNCHER_UPDATE_RENAME_ENTRY_H

#include <filesystem>
#include <string>

namespace launcher {

// False with the system's message for the error (UTF-8, without a final line end) when it could
// not be done; `from` is then still there.
bool RenameEntry(const std::filesystem::path& from, const std::filesystem::path& to, std::string& system_message);

}  // namespace launcher

#endif
