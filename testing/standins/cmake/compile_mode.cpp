#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>

#include "launcher/platform/utf8.h"
#include "testing/standins/cmake/build_files.h"
#include "testing/standins/cmake/cmake_modes.h"
#include "testing/standins/common/text_file.h"

namespace standin {
namespace {

bool IsPositiveNumber(const std::string& text) {
  return !text.empty() && text.size() < 6 && text.find_first_not_of("0123456789") == std::string::npos &&
         std::stoi(text) > 0;
}

std::string Progress(std::size_t step, std::size_t total, const std::string& what) {
  char prefix[48];
  std::snprintf(prefix, sizeof prefix, "[%llu/%llu] ", static_cast<unsigned long long>(step),
                static_cast<unsigned long long>(total));
  return prefix + what;
}

// The old file goes first: libstdc++'s copy_file on Windows takes any two files of one drive for
// the same file (its file numbers are all 0) and refuses to overwrite the one with the other.
bool CopyOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::remove(to, error);
  return !error && std::filesystem::copy_file(from, to, error);
}

// rf2.exe, rf2.toml and shaders/ at the top of the build folder, as the real project leaves them.
std::string WriteOutputs(const std::filesystem::path& out, const std::filesystem::path& project,
                         const std::filesystem::path& game) {
  if (game.empty()) {
    if (!WriteText(out / "rf2.exe", "rf2.exe placeholder written by the stand-in cmake\n")) return "rf2.exe";
  } else if (!CopyOver(game, out / "rf2.exe")) {
    return "rf2.exe (from " + launcher::PathToUtf8(game) + ")";
  }
  if (!CopyOver(project / "rf2.toml", out / "rf2.toml")) return "rf2.toml";
  if (!WriteText(out / "shaders" / "default.spv", "stand-in shader\n")) return "shaders";
  return {};
}

}  // namespace

int Compile(const std::filesystem::path& out, const std::string& jobs, const Control& control) {
  if (!IsPositiveNumber(jobs)) return Fail("Error: -j wants a positive number of jobs, not " + jobs);
  const std::filesystem::path project = ProjectOf(out);
  const std::optional<std::vector<std::string>> sources = SourcesOf(out);
  if (project.empty() || !sources) return Fail("ninja: error: loading 'build.ninja': No such file or directory");
  // A wait comes after the first progress line, or before the link when there is nothing to build.
  bool waited = false;
  const auto wait_once = [&] { return std::exchange(waited, true) || WaitForGoFile(control.PathValue("cmake.wait")); };
  const std::size_t total = sources->size() + 1;
  for (std::size_t i = 0; i < sources->size(); ++i) {
    Say(Progress(i + 1, total, "Building CXX object CMakeFiles/rf2.dir/" + (*sources)[i] + ".obj"));
    if (!wait_once()) return Fail("Error: waited five minutes to be told to go on");
  }
  if (!wait_once()) return Fail("Error: waited five minutes to be told to go on");
  const std::string failed = WriteOutputs(out, project, control.PathValue("cmake.game"));
  if (!failed.empty()) return Fail("ninja: error: cannot write " + failed + " into " + launcher::PathToUtf8(out));
  Say(Progress(total, total, "Linking CXX executable rf2.exe"));
  return 0;
}

}  // namespace standin
