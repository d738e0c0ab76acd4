// A whole rebuild of an install where nothing changed (orvane-cli-fixtures build --rebuild over a
// finished install: six steps, of which the toolchain, the game, the title update and the DLC find
// their work done, the compile has nothing to do and the install copies the game again) against
// what such a rebuild cannot do without: the same CMake configure and a Ninja run with nothing to
// do, started directly. The two take turns in one run. The tools are the stand-in archives (the
// machine's own cmake, ninja and clang behind wrappers), served from loopback for the first build,
// and the payload is the one this build tree assembled.
// Usage: bench_full_rebuild. Prints the time ratio (the rebuild's divided by the two runs'; the
// goal is at most 1.5), and, for reading it, two fixed costs inside the rebuild: orvane-cli's own
// start and what the compile command (cmake --build) costs over starting Ninja directly.
#include <algorithm>
#include <cstdio>

#include "bench/bench_support.h"
#include "launcher/platform/environment.h"
#include "launcher/platform/utf8.h"
#include "launcher/platform/wide_path.h"
#include "launcher/settings/folders.h"
#include "launcher/steps/build_commands.h"
#include "launcher/steps/build_environment.h"
#include "launcher/steps/project_layout.h"
#include "testing/program_run.h"
#include "testing/whole_build.h"

namespace {

constexpr int kRounds = 5;

std::wstring CommandLine(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  std::wstring line = testing_support::Quoted(program);
  for (const std::string& argument : arguments) line += L" \"" + launcher::PathFromUtf8(argument)->wstring() + L"\"";
  return line;
}

// The rebuild as its own process; true when it succeeded without compiling anything.
bool NoOpRebuild(const std::wstring& command_line) {
  const testing_support::ProgramRun run = testing_support::RunCommandLine(command_line);
  const bool idle = std::find(run.lines.begin(), run.lines.end(), "ninja: no work to do.") != run.lines.end();
  if (run.exit_code != 0 || !idle) std::fprintf(stderr, "the rebuild was no no-op:\n%s", run.Text().c_str());
  return run.exit_code == 0 && idle;
}

}  // namespace

int main() {
  bench::ScratchFolder scratch("orvane-bench-full-rebuild");
  testing_support::WholeBuildInputs inputs(scratch.path() / "inputs");
  const std::filesystem::path install = scratch.path() / "install";
  const std::filesystem::path cli = launcher::ExeFolder().parent_path() / "orvane-cli-fixtures";
  const testing_support::ProgramRun first =
      testing_support::RunCommandLine(CommandLine(cli, inputs.FirstBuild(install)));
  if (first.exit_code != 0) {
    std::fprintf(stderr, "the first build failed:\n%s", first.Text().c_str());
    return 1;
  }
  const std::wstring rebuild = CommandLine(cli, inputs.Rebuild(install));

  // The baseline: what the compile step cannot skip, run directly in the build it left. The stand-in
  // archives unpack into the folders the built-in table names.
  launcher::BuildRequest request;
  request.install_dir = install;
  request.payload_dir = launcher::ExeFolder().parent_path() / "payload";
  const launcher::ProjectLayout layout(request, launcher::BuiltInToolTable());
  const std::vector<std::wstring> environment =
      launcher::BuildEnvironment(launcher::EnvironmentStrings(), layout, launcher::FindMicrosoftLayout(layout.winsdk));
  const std::wstring configure = launcher::ConfigureCommand(layout);
  const std::wstring ninja =
      L"\"" + launcher::PathToWide(layout.ninja_dir / "ninja") + L"\" -C \"" + launcher::PathToWide(layout.out) + L"\"";

  // Beside them, for the reading of the ratio: orvane-cli started only to print its version, the
  // part of the rebuild that is the program's own start (loading libcurl and what it links).
  const std::wstring version = CommandLine(cli, {"version"});
  // And the compile command the step must run, cmake --build, which starts CMake before Ninja.
  const std::wstring compile = launcher::CompileCommand(layout, 1);
  std::vector<bench::Contender> contenders = {
      {"cmake configure + ninja, directly",
       {},
       [&] {
         return bench::RunsCleanly(configure, layout.proj, environment) &&
                bench::RunsCleanly(ninja, layout.proj, environment);
       }},
      {"orvane-cli build --rebuild", {}, [&] { return NoOpRebuild(rebuild); }},
      {"orvane-cli version", {}, [&] { return bench::RunsCleanly(version); }},
      {"ninja, no-op", {}, [&] { return bench::RunsCleanly(ninja, layout.proj, environment); }},
      {"cmake --build, no-op", {}, [&] { return bench::RunsCleanly(compile, layout.proj, environment); }},
  };
  bench::RunInterleaved(contenders, kRounds);
  const double baseline = contenders[0].best;
  const double ours = contenders[1].best;
  std::printf("cmake configure + ninja, directly:        %.3f s\n", baseline);
  std::printf("orvane-cli build --rebuild, nothing new:  %.3f s  ratio %.2f (goal <= 1.50)\n", ours, ours / baseline);
  std::printf("  of which starting orvane-cli:           %.3f s\n", contenders[2].best);
  std::printf("  cmake --build over ninja directly:      +%.3f s\n", contenders[4].best - contenders[3].best);
  return 0;
}
