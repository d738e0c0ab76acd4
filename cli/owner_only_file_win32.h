// The access list an owner-only file gets on Windows, for its test: Wine keeps no access lists of
// files on a Unix file system, so only the list itself can be checked there.
#ifndef ORVANE_CLI_OWNER_ONLY_FILE_WIN32_H
#define ORVANE_CLI_OWNER_ONLY_FILE_WIN32_H

#include <windows.h>

#include <vector>

#include "cli/owner_only_file.h"

namespace cli {

// The user this process runs as, as TOKEN_USER bytes; empty when the token cannot be read.
std::vector<BYTE> CurrentUser();

// One entry, full access for the user this process runs as, written into `storage`; null (with
// GetLastError) when it cannot be made. Set as a protected list, nothing of the folder's applies.
PACL CurrentUserOnlyAcl(std::vector<BYTE>& storage);

}  // namespace cli

#endif
