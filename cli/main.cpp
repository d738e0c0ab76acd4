#include <cstdio>
#include <cstring>
#include <string>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "launcher/version.h"

namespace cli {
namespace {

const Command kCommands[] = {
    {"version", "orvane-cli version", RunVersion},
    {"image", "orvane-cli image list PATH | orvane-cli image extract PATH DEST", RunImage},
    {"hash", "orvane-cli hash FILE...", RunHash},
    {"classify", "orvane-cli classify [--dlc] PATH", RunClassify},
    {"download", "orvane-cli download URL DEST", RunDownload},
    {"package", "orvane-cli package extract PACKAGE INNER_PATH DEST", RunPackage},
    {"release", "orvane-cli release check [--api BASE]", RunRelease},
    {"build",
     "orvane-cli build --install DIR [--game PATH] [--title-update PATH] [--dlc PATH]... [--payload DIR] [--rebuild] "
     "[--tools FILE] [--play]",
     RunBuild},
    {"report", "orvane-cli report --install DIR OUT.zip", RunReport},
};

}  // namespace

int UsageError() {
  std::fputs("usage:\n", stderr);
  for (const Command& command : kCommands) std::fprintf(stderr, "  %s\n", command.usage);
  return 2;
}

int RunVersion(const Arguments& args) {
  if (!args.empty()) return UsageError();
  std::printf("orvane-cli %s\n", launcher::LauncherVersion);
  return 0;
}

}  // namespace cli

int main(int argc, char** argv) {
  const std::vector<std::string> args = cli::ProgramArguments(argc, argv);
  if (args.empty()) return cli::UsageError();
  for (const cli::Command& command : cli::kCommands) {
    if (args[0] == command.name) return command.run(cli::Arguments(args.begin() + 1, args.end()));
  }
  return cli::UsageError();
}
