/*
 * Plays the configure run: it parses the arguments, checks the project and the package folder, and
 * only then writes the two files the later runs depend on. The source list is a snapshot of the
 * project tree, so sources generated afterwards are missed until configure runs again. Each
 * refusal goes through Fail and gives exit code 1.
 */
#include <algorithm>
#include <filesystem>

#include "launcher/platform/utf8.h"
#include "testing/standins/cmake/build_files.h"
#include "testing/standins/cmake/cmake_modes.h"

namespace standin {
namespace {

// Every C and C++ source under the project, as paths under it with '/', in name order.
std::vector<std::string> ProjectSources(const std::filesystem::path& project) {
  std::vector<std::string> sources;
  std::error_code error;
  // The error_code forms keep a folder that cannot be read from throwing; the walk then ends with
  // the sources found so far.
  for (std::filesystem::recursive_directory_iterator it(project, error), end; !error && it != end;
       it.increment(error)) {
    const std::filesystem::path extension = it->path().extension();
    if (!it->is_regular_file(error) || (extension != ".cpp" && extension != ".cc" && extension != ".c")) continue;
    std::string name = launcher::PathToUtf8(it->path().lexically_relative(project));
    std::replace(name.begin(), name.end(), '\\', '/');
    sources.push_back(name);
  }
  // Directory iteration has no set order, so sorting is what keeps build.ninja and the progress
  // lines the same from run to run.
  std::sort(sources.begin(), sources.end());
  return sources;
}

// The value of -D<name>=<value> or -D<name>:<type>=<value>; empty when it is not there.
std::filesystem::path DefinedPath(const std::vector<std::string>& defines, const std::string& name) {
  for (const std::string& define : defines) {
    const std::size_t equals = define.find('=');
    // The name ends at the first ':' or '=', whichever comes sooner. In "portgen_DIR:PATH=C:/sdk"
    // that is the colon at 11; in "portgen_DIR=C:/sdk" it is the equals sign at 11, before the
    // drive's colon at 13. With no colon, find gives npos and the minimum is the equals sign.
    if (define.substr(0, std::min(equals, define.find(':'))) == name) {
      return launcher::PathFromUtf8(define.substr(equals + 1)).value_or(std::filesystem::path());
    }
  }
  return {};
}

}  // namespace

int Configure(const std::vector<std::string>& args) {
  if (args.size() < 2 || args[1] != "Ninja") return Fail("CMake Error: the stand-in generates only for Ninja");
  std::filesystem::path project;
  std::filesystem::path out;
  std::vector<std::string> defines;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const bool has_value = i + 1 < args.size();
    // A -S or -B at the very end has no value and falls through to the unknown argument error.
    if ((args[i] == "-S" || args[i] == "-B") && has_value) {
      (args[i] == "-S" ? project : out) = launcher::PathFromUtf8(args[i + 1]).value_or(std::filesystem::path());
      ++i;
    } else if (args[i].rfind("-D", 0) == 0 && args[i].find('=') != std::string::npos) {
      defines.push_back(args[i].substr(2));
    } else {
      return Fail("CMake Error: Unknown argument " + args[i]);
    }
  }
  std::error_code error;
  if (project.empty() || !std::filesystem::exists(project / "CMakeLists.txt", error)) {
    return Fail("CMake Error: The source directory \"" + launcher::PathToUtf8(project) +
                "\" does not appear to contain CMakeLists.txt.");
  }
  const std::filesystem::path package = DefinedPath(defines, "portgen_DIR");
  if (package.empty() || !std::filesystem::is_directory(package, error)) {
    return Fail("CMake Error at CMakeLists.txt: Could not find a package configuration file provided by \"portgen\".");
  }
  Say("-- The C compiler identification is Clang 19.1.5");
  Say("-- The CXX compiler identification is Clang 19.1.5");
  // The first write to the build folder. Keep new checks above it, so that a refused configure
  // leaves nothing behind.
  if (!WriteCache(out, project, defines) || !WriteBuildNinja(out, ProjectSources(project))) {
    return Fail("CMake Error: cannot write into " + launcher::PathToUtf8(out));
  }
  Say("-- Configuring done");
  Say("-- Generating done");
  Say("-- Build files have been written to: " + launcher::PathToUtf8(out));
  return 0;
}

}  // namespace standin
