// The command line of orvane-cli build, read into a request for the pipeline. Every path is made
// absolute as it is read: the steps run tools in other working folders, where a relative path
// would name something else.
#ifndef ORVANE_CLI_BUILD_OPTIONS_H
#define ORVANE_CLI_BUILD_OPTIONS_H

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace cli {

struct BuildOptions {
  std::filesystem::path install;
  std::optional<std::filesystem::path> game;
  std::optional<std::filesystem::path> title_update;
  std::vector<std::filesystem::path> dlc;
  std::optional<std::filesystem::path> payload;
  std::optional<std::filesystem::path> tools;  // a tool table file in place of the built-in one
  std::string tools_as_given;                  // for messages about that file
  bool rebuild = false;
  bool play = false;  // start the installed game after a build that succeeded, as the Play button does
};

// None when the command line is wrong; `problem` then says what is wrong with it.
std::optional<BuildOptions> ParseBuildOptions(const Arguments& args, std::string& problem);

}  // namespace cli

#endif
