// orvane-cli classify [--dlc] PATH: the same classification a drop (or, with --dlc, the DLC slot's
// folder picker) runs, printed as one JSON object.
#include <cstdio>
#include <optional>

#include "cli/commands.h"
#include "launcher/content/classify.h"
#include "launcher/content/routed_json.h"
#include "launcher/platform/utf8.h"

namespace cli {

int RunClassify(const Arguments& args) {
  bool dlc = false;
  std::size_t next = 0;
  if (next < args.size() && args[next] == "--dlc") {
    dlc = true;
    ++next;
  }
  if (next + 1 != args.size()) return UsageError();
  const std::optional<std::filesystem::path> path = launcher::PathFromUtf8(args[next]);
  if (!path) {
    std::fputs("orvane-cli classify: the path is not valid UTF-8\n", stderr);
    return 1;
  }
  const launcher::Routed routed = launcher::Classify(*path, dlc);
  std::printf("%s\n", launcher::RoutedToJson(routed).c_str());
  return 0;
}

}  // namespace cli
