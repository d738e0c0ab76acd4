#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/release_config.h"
#include "launcher/version.h"

namespace cli {
namespace {

const Command kCommands[] = {
    {"version", "orvane-cli version", RunVersion},
    {"image", "orvane-cli image list PATH | orvane-cli image extract PATH DEST", RunImage},
    {"hash", "orvane-cli hash FILE...", RunHash},
    {"classify", "orvane-cli classify [--dlc] PATH", RunClassify},
    {"download", "orvane-cli download [--continue] URL DEST", RunDownload},
    {"package", "orvane-cli package extract PACKAGE INNER_PATH DEST", RunPackage},
    {"release",
     "orvane-cli release check [--api BASE] | orvane-cli release keygen DIR | orvane-cli release sign --key FILE "
     "PACKAGE | orvane-cli release verify PACKAGE",
     RunRelease},
    {"build",
     "orvane-cli build --install DIR [--game PATH] [--title-update PATH] [--dlc PATH]... [--payload DIR] [--rebuild] "
     "[--tools FILE] [--play]",
     RunBuild},
    {"report", "orvane-cli report --install DIR OUT.zip", RunReport},
};

void PrintUsage(std::FILE* stream) {
  std::fputs("usage:\n", stream);
  for (const Command& command : kCommands) std::fprintf(stream, "  %s\n", command.usage);
  std::fputs("  orvane-cli --help | -h | --version\n", stream);
}

bool AsksForHelp(const std::string& argument) { return argument == "--help" || argument == "-h"; }

const Command* CommandNamed(const std::string& name) {
  for (const Command& command : kCommands) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

// What the arguments ask for; the usage goes to standard output only when it was asked for. A
// help option anywhere after a command asks for it too: "report --install DIR --help" must not
// write a zip named "--help".
int Run(const std::vector<std::string>& args) {
  if (args.empty()) return UsageError();
  if (args[0] == "--version") return RunVersion(Arguments(args.begin() + 1, args.end()));
  const Command* command = CommandNamed(args[0]);
  if (AsksForHelp(args[0]) || (command != nullptr && std::any_of(args.begin() + 1, args.end(), AsksForHelp))) {
    PrintUsage(stdout);
    return 0;
  }
  if (command == nullptr) return UsageError();
  return command->run(Arguments(args.begin() + 1, args.end()));
}

// Why what was printed did not all reach standard output (what is still buffered is written
// here), or empty when it did: a full disk behind it must not pass for success.
std::string OutputFailure() {
  errno = 0;
  if (std::fflush(stdout) != 0) return errno != 0 ? std::strerror(errno) : "writing failed";
  if (std::ferror(stdout) != 0) return "an earlier write failed";
  return {};
}

}  // namespace

int UsageError() {
  PrintUsage(stderr);
  return 2;
}

int UsageError(const char* command, const std::string& problem) {
  std::fprintf(stderr, "orvane-cli %s: %s\n", command, problem.c_str());
  return UsageError();
}

int RunVersion(const Arguments& args) {
  if (!args.empty()) return UsageError();
  const std::string key = ReleasePublicKey();
  std::printf("orvane-cli %s\nrelease key: %s\n", launcher::LauncherVersion, key.empty() ? "none" : key.c_str());
  return 0;
}

}  // namespace cli

// Every way out says why on standard error: a script that sees only an exit code has nothing to
// go on. An exception that escaped a command (memory ran out, say) would otherwise end the
// process through std::terminate, with whatever the runtime makes of that.
int main(int argc, char** argv) {
  try {
    std::vector<std::string> args;
    std::string problem;
    if (!cli::ProgramArguments(argc, argv, args, problem)) {
      std::fprintf(stderr, "orvane-cli: %s\n", problem.c_str());
      return 1;
    }
    const int status = cli::Run(args);
    const std::string failure = cli::OutputFailure();
    if (failure.empty()) return status;
    std::fprintf(stderr, "orvane-cli: the output could not be written: %s\n", failure.c_str());
    return status == 0 ? 1 : status;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orvane-cli: stopped by an unexpected error: %s\n", error.what());
  } catch (...) {
    std::fputs("orvane-cli: stopped by an unexpected error\n", stderr);
  }
  return 1;
}
