// POSIX: the archives' programs are scripts that run the machine's own tools, so the toolchain the
// step unpacks really builds; the compressed archives come from bsdtar, as the real ones would
// unpack with it.
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "testing/program_run.h"
#include "testing/tool_archive_programs.h"

namespace testing_support {
namespace {

// The first executable file of that name on our PATH.
std::string SystemProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string candidate = std::string(rest.substr(0, colon)) + "/" + name;
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (candidate.front() == '/' && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  throw std::runtime_error("no " + name + " on PATH for the stand-in tool archives");
}

// exec keeps it one process, so a kill of the tool's process group reaches the real tool.
ToolProgram Wrapper(const std::string& path, const std::string& system_name) {
  const std::string program = SystemProgram(system_name);
  if (program.find('\'') != std::string::npos) throw std::runtime_error("a quote in " + program);
  return {path,
          "#!/bin/sh\n# Stand-in of Orvane's tests: the machine's own " + system_name + ".\nexec '" + program +
              "' \"$@\"\n",
          {}};
}

}  // namespace

ToolArchiveFormat DefaultToolArchiveFormat() { return ToolArchiveFormat::kCompressed; }

std::vector<ToolProgram> ToolPrograms(ToolRow row, const std::string& top) {
  switch (row) {
    case kLlvmRow:
      return {Wrapper(top + "/bin/clang", "clang"), Wrapper(top + "/bin/clang++", "clang++"),
              Wrapper(top + "/bin/llvm-rc", "llvm-rc")};
    case kXzRow:
      return {Wrapper("bin_x86-64/xz.exe", "xz")};
    case kCmakeRow:
      return {Wrapper(top + "/bin/cmake.exe", "cmake")};
    case kNinjaRow:
      return {Wrapper("ninja", "ninja")};
    default:
      return {{top + "/xwin.exe", "", StandinProgram("xwin.exe")}};
  }
}

void PackCompressed(const std::filesystem::path& root, const std::filesystem::path& archive) {
  const std::string name = archive.filename().string();
  const std::wstring kind = name.ends_with(".tar.xz") ? L"-J" : name.ends_with(".tar.gz") ? L"-z" : L"--format zip";
  std::wstring command = L"\"/usr/bin/bsdtar\" -c " + kind + L" -f " + Quoted(archive) + L" -C " + Quoted(root);
  for (const auto& entry : std::filesystem::directory_iterator(root)) command += L" " + Quoted(entry.path().filename());
  const ProgramRun run = RunCommandLine(command);
  if (run.exit_code != 0) throw std::runtime_error("bsdtar failed to make " + name + ":\n" + run.Text());
}

}  // namespace testing_support
