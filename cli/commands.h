// The commands of orvane-cli. Each takes the arguments after its name (UTF-8) and returns the
// process exit code: 0 on success, 1 when the work failed (the reason is on stderr), 2 for a
// usage error. Each RunX is defined in the file of its command's name (x_command.cpp); UsageError
// and RunVersion in main.cpp.
#ifndef ORVANE_CLI_COMMANDS_H
#define ORVANE_CLI_COMMANDS_H

#include <string>
#include <vector>

namespace cli {

using Arguments = std::vector<std::string>;

struct Command {
  const char* name;
  const char* usage;  // one line: the name and its arguments
  int (*run)(const Arguments& args);
};

// Prints the usage text of every command to stderr and returns 2.
int UsageError();
// The same after the line "orvane-cli COMMAND: PROBLEM", which says what was wrong.
int UsageError(const char* command, const std::string& problem);

int RunVersion(const Arguments& args);
int RunImage(const Arguments& args);
int RunHash(const Arguments& args);
int RunClassify(const Arguments& args);
int RunDownload(const Arguments& args);
int RunPackage(const Arguments& args);
int RunRelease(const Arguments& args);
// The release key's subcommands, each given the arguments after its own name
// (release_signing_command.cpp).
int RunReleaseKeygen(const Arguments& args);
int RunReleaseSign(const Arguments& args);
int RunReleaseVerify(const Arguments& args);
int RunBuild(const Arguments& args);
int RunReport(const Arguments& args);

}  // namespace cli

#endif
