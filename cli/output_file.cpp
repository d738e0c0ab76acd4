/*
 * Turns a path typed on the command line into one a command can write, or says on standard error
 * why it cannot. The name is judged first, as text; only a usable name is then looked up on the
 * disk. `out` is set only on success, so a caller must check for 0 before using it.
 */
#include "cli/output_file.h"

#include <cstdio>
#include <optional>
#include <system_error>

#include "cli/commands.h"
#include "launcher/platform/utf8.h"

namespace cli {
namespace {

std::optional<std::filesystem::path> FilePathOf(const std::string& given, const std::string& role,
                                                std::string& problem) {
  if (given.empty()) {
    problem = role + " is empty";
    return std::nullopt;
  }
  const std::optional<std::filesystem::path> path = launcher::PathFromUtf8(given);
  if (!path) {
    problem = role + " is not valid UTF-8";
    return std::nullopt;
  }
  // "folder/" would have the temporary file named ".part" in that folder, and the rename fail.
  const std::filesystem::path name = path->filename();
  if (name.empty() || name == "." || name == "..") {
    problem = role + " " + given + " names a folder, not a file";
    return std::nullopt;
  }
  return path;
}

// False when nothing is there, so a new file is allowed. The status call follows links: a link to
// a folder gives true, a link to a regular file false.
bool ExistsAndIsNotAFile(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

}  // namespace

int CheckOutputFile(const char* command, const char* role, const std::string& given, std::filesystem::path& out) {
  std::string problem;
  const std::optional<std::filesystem::path> path = FilePathOf(given, role, problem);
  if (!path) return UsageError(command, problem);
  if (ExistsAndIsNotAFile(*path)) {
    std::fprintf(stderr, "%s: not a regular file\n", given.c_str());
    return 2;
  }
  out = *path;
  return 0;
}

}  // namespace cli
