/*
 * Turns the arguments of a build command into one BuildOptions, or into nothing and a sentence
 * saying what is wrong. A single loop walks the arguments and stops at the first bad one; the
 * helpers share its index and move it onto the value they have read. Rules that concern several
 * options are checked after the loop, so the order on the command line does not matter to them.
 */
#include "cli/build_options.h"

#include <system_error>

#include "launcher/platform/utf8.h"

namespace cli {
namespace {

// On entry next is at the option, on success at its value, and the loop's own increment then steps
// past it. The argument after the option is taken as the path whatever it looks like.
bool TakePath(const Arguments& args, std::size_t& next, std::filesystem::path& out, std::string& problem) {
  const std::string& option = args[next];
  if (next + 1 >= args.size()) {
    problem = option + " needs a path";
    return false;
  }
  const std::optional<std::filesystem::path> path = launcher::PathFromUtf8(args[++next]);
  if (!path || path->empty()) {
    problem = "the path after " + option + " is empty or not valid UTF-8";
    return false;
  }
  std::error_code error;
  out = std::filesystem::absolute(*path, error);
  if (error) {
    problem = option + " " + args[next] + ": " + error.message();
    return false;
  }
  return true;
}

// The tool command lines are single strings split by the Windows quoting rules (in the POSIX layer
// too), so a double quote in the install path would end an argument in the middle of the path.
// Windows allows no such name; elsewhere it is refused before anything is built.
bool QuoteFree(const std::filesystem::path& install, const std::string& given, std::string& problem) {
  if (launcher::PathToUtf8(install).find('"') == std::string::npos) return true;
  problem = "--install " + given + ": a folder name containing \" is not supported";
  return false;
}

// An engaged optional means that the option was seen before, even if the two paths are equal.
bool TakeOnce(const Arguments& args, std::size_t& next, std::optional<std::filesystem::path>& out,
              std::string& problem) {
  if (out) {
    problem = args[next] + " is given twice";
    return false;
  }
  out.emplace();
  return TakePath(args, next, *out, problem);
}

}  // namespace

std::optional<BuildOptions> ParseBuildOptions(const Arguments& args, std::string& problem) {
  BuildOptions options;
  std::optional<std::filesystem::path> install;
  for (std::size_t next = 0; next < args.size(); ++next) {
    const std::string& option = args[next];
    bool ok = true;
    if (option == "--install") {
      // args[next] is read only after TakeOnce has moved next, so it is the path as typed, not the
      // option's name.
      ok = TakeOnce(args, next, install, problem) && QuoteFree(*install, args[next], problem);
    } else if (option == "--game") {
      ok = TakeOnce(args, next, options.game, problem);
    } else if (option == "--title-update") {
      ok = TakeOnce(args, next, options.title_update, problem);
    } else if (option == "--payload") {
      ok = TakeOnce(args, next, options.payload, problem);
    } else if (option == "--tools") {
      ok = TakeOnce(args, next, options.tools, problem);
      if (ok) options.tools_as_given = args[next];
    } else if (option == "--dlc") {
      ok = TakePath(args, next, options.dlc.emplace_back(), problem);
    } else if (option == "--rebuild") {
      options.rebuild = true;
    } else if (option == "--play") {
      options.play = true;
    } else {
      problem = "unknown option " + option;
      ok = false;
    }
    if (!ok) return std::nullopt;
  }
  if (!install) {
    problem = "--install is required";
    return std::nullopt;
  }
  options.install = *install;
  // --payload and --tools are left out of this check and may go with a rebuild.
  if (options.rebuild && (options.game || options.title_update || !options.dlc.empty())) {
    problem = "--rebuild builds from the install folder's own files; it takes no --game, --title-update or --dlc";
    return std::nullopt;
  }
  if (!options.rebuild && (!options.game || !options.title_update)) {
    problem = "--game and --title-update are required unless --rebuild is given";
    return std::nullopt;
  }
  return options;
}

}  // namespace cli
