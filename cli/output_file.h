// The file a command writes whole under a temporary name and then renames into place: download's
// DEST and report's OUT. The rename replaces whatever has that name, so a device, a pipe or a
// folder there is refused before anything is asked for or written.
#ifndef ORVANE_CLI_OUTPUT_FILE_H
#define ORVANE_CLI_OUTPUT_FILE_H

#include <filesystem>
#include <string>

namespace cli {

// 0 when `given` (UTF-8, as typed) names a file the command may write, which goes into `out`.
// Otherwise 2, with the reason on stderr: after a name that names no file (empty, not UTF-8,
// ending in a separator, "." or ".."; `role` names the argument, "DEST") "orvane-cli COMMAND:" and
// why, then the usage; for something at that name that is not a regular file (after links),
// "GIVEN: not a regular file".
int CheckOutputFile(const char* command, const char* role, const std::string& given, std::filesystem::path& out);

}  // namespace cli

#endif
