// A new file that only its owner may read or write, for the release key's private half: mode 0600
// on POSIX, a protected access list granting only the current user on Windows. The permission is
// set before the first byte is written, so the secret is never readable by anyone else.
// Defined in owner_only_file_posix.cpp and owner_only_file_win32.cpp.
#ifndef ORVANE_CLI_OWNER_ONLY_FILE_H
#define ORVANE_CLI_OWNER_ONLY_FILE_H

#include <filesystem>
#include <string>
#include <string_view>

namespace cli {

// Creates `file` (never replacing anything already there, a link included) with `bytes` and
// flushes it to the disk. False with the system's words in `error`; a file it created is removed
// again when writing it failed.
bool WriteNewOwnerOnlyFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace cli

#endif
