// orvane-cli hash FILE...: the digest text of each file, two spaces, the path.
#include <cstdio>

#include "cli/commands.h"
#include "cli/interrupt.h"
#include "launcher/platform/utf8.h"
#include "launcher/tools/sha256.h"

namespace cli {

int RunHash(const Arguments& args) {
  if (args.empty()) return UsageError();
  InstallInterruptHandler();
  int status = 0;
  for (const std::string& argument : args) {
    const std::optional<std::filesystem::path> path = launcher::PathFromUtf8(argument);
    const std::string digest = path ? launcher::Sha256File(*path, [] { return Interrupted(); }) : std::string();
    if (Interrupted()) return 1;
    if (digest.empty()) {
      std::fprintf(stderr, "Cannot read %s\n", argument.c_str());
      status = 1;
      continue;
    }
    std::printf("%s  %s\n", digest.c_str(), argument.c_str());
  }
  return status;
}

}  // namespace cli
