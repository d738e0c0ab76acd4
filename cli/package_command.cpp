// orvane-cli package extract PACKAGE INNER_PATH DEST: one file out of an STFS package (a title
// update's default.xexp, for example), with the texts the title update step would show.
#include <cstdio>

#include "cli/commands.h"
#include "launcher/content/stfs_extract.h"
#include "launcher/platform/utf8.h"

namespace cli {
namespace {

int Extract(const std::string& package_text, const std::string& inner_path, const std::string& dest_text) {
  const std::optional<std::filesystem::path> package = launcher::PathFromUtf8(package_text);
  const std::optional<std::filesystem::path> dest = launcher::PathFromUtf8(dest_text);
  std::string error;
  if (!package || !dest) {
    error = "The path is not valid UTF-8.";
  } else if (launcher::ExtractStfsFile(*package, inner_path, *dest, &error)) {
    return 0;
  }
  std::fprintf(stderr, "%s\n", error.c_str());
  return 1;
}

}  // namespace

int RunPackage(const Arguments& args) {
  if (args.size() == 4 && args[0] == "extract") return Extract(args[1], args[2], args[3]);
  return UsageError();
}

}  // namespace cli
