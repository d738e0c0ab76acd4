// The build step over a build that is complete and unchanged, against what it cannot do without:
// the same CMake configure and a Ninja run with nothing to do, started directly, taking turns in
// one run. The tools are the machine's own cmake, ninja and clang behind the stand-in wrappers
// of the test tool archives, and the payload is the one this build tree assembled.
// Usage: bench_noop_rebuild. Prints the time ratio (the step's divided by the two runs'; the goal
// is at most 1.5).
#include <algorithm>
#include <cstdio>

#include "bench/bench_support.h"
#include "launcher/pipeline/pipeline.h"
#include "launcher/platform/environment.h"
#include "launcher/platform/wide_path.h"
#include "launcher/settings/folders.h"
#include "launcher/steps/all_steps.h"
#include "launcher/steps/build_commands.h"
#include "launcher/steps/build_environment.h"
#include "testing/build_step_fixture.h"
#include "testing/temp_dir.h"
#include "testing/tool_archive_programs.h"

namespace {

constexpr int kRounds = 5;

std::wstring Quoted(const std::filesystem::path& path) { return L"\"" + launcher::PathToWide(path) + L"\""; }

// LLVM, CMake and Ninja where the toolchain step leaves them, as the archives' wrappers.
void WriteTools(const std::filesystem::path& tools, const launcher::ToolTable& table) {
  const std::pair<testing_support::ToolRow, std::filesystem::path> rows[] = {
      {testing_support::kLlvmRow, tools}, {testing_support::kCmakeRow, tools}, {testing_support::kNinjaRow, tools}};
  for (const auto& [row, root] : rows) {
    const std::string top = row == testing_support::kLlvmRow    ? table.llvm.folder
                            : row == testing_support::kCmakeRow ? table.cmake.folder
                                                                : "";
    for (const testing_support::ToolProgram& program : testing_support::ToolPrograms(row, top)) {
      const std::filesystem::path file = (top.empty() ? root / table.ninja.folder : root) / program.path;
      testing_support::WriteFile(file, program.script);
      std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    }
  }
}

// One call of the step with the real services; true when it built without recompiling and Ninja
// had nothing to do.
bool NoOpBuild(const launcher::BuildRequest& request, const launcher::StepServices& services, bool quiet) {
  launcher::Pipeline reporter{launcher::StepTable{}};
  const bool built = launcher::BuildStep(request, reporter, services);
  const std::vector<std::string> log = reporter.CopyLogTail(4000);
  const auto logged = [&log](const char* line) { return std::find(log.begin(), log.end(), line) != log.end(); };
  if (built && logged("Game code unchanged since the last build: recompiler skipped") &&
      logged("ninja: no work to do.")) {
    return true;
  }
  if (!quiet) {
    for (const std::string& line : log) std::fprintf(stderr, "%s\n", line.c_str());
  }
  return false;
}

}  // namespace

int main() {
  bench::ScratchFolder scratch("orvane-bench-noop-rebuild");
  const launcher::StepServices services = launcher::RealStepServices();
  const launcher::BuildRequest request =
      testing_support::PrepareInstall(scratch.path() / "install", launcher::ExeFolder().parent_path() / "payload");
  WriteTools(launcher::ToolsFolder(request.install_dir), services.tools);
  {
    launcher::Pipeline reporter{launcher::StepTable{}};
    if (!launcher::BuildStep(request, reporter, services)) {
      for (const std::string& line : reporter.CopyLogTail(4000)) std::fprintf(stderr, "%s\n", line.c_str());
      return 1;
    }
  }
  if (!NoOpBuild(request, services, false)) return 1;

  const launcher::ProjectLayout layout(request, services.tools);
  const std::vector<std::wstring> environment =
      launcher::BuildEnvironment(launcher::EnvironmentStrings(), layout, launcher::FindMicrosoftLayout(layout.winsdk));
  const std::wstring configure = launcher::ConfigureCommand(layout);
  const std::wstring ninja = Quoted(layout.ninja_dir / "ninja") + L" -C " + Quoted(layout.out);
  const bench::PairedSeconds best = bench::InterleavedBest(
      kRounds,
      [&] {
        return bench::RunsCleanly(configure, layout.proj, environment) &&
               bench::RunsCleanly(ninja, layout.proj, environment);
      },
      [&] { return NoOpBuild(request, services, false); });
  std::printf("cmake configure + ninja, directly: %.3f s\n", best.baseline);
  std::printf("build step, nothing to do:         %.3f s  ratio %.2f (goal <= 1.50)\n", best.ours,
              best.ours / best.baseline);
  return 0;
}
