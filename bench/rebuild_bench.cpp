// Rebuilds at a real project's size: a payload scaled to N generated sources (bench/scaled_payload.h),
// built once from the fixture game with orvane-cli-fixtures (set-up, its time shown), then
//   no-op:      `orvane-cli build --rebuild` with nothing changed, against the CMake configure and
//               the no-op Ninja run it cannot do without, started directly in the build it left;
//   one change: a new [game] title in the payload's rf2.toml, which changes exactly one generated
//               file, and `orvane-cli build --rebuild`, against that file changed in the build
//               folder by hand, then the configure and Ninja's incremental build, directly.
// The tools are the stand-in archives (the machine's own cmake, ninja and clang behind wrappers),
// served from loopback. Every run is checked: the no-op ones did nothing, the change rebuilt one
// generated file.
//   bench_rebuild [--sources N (default 3000; --quick 300)]
#include <sched.h>

#include <chrono>
#include <cstdio>
#include <regex>

#include "bench/bench_options.h"
#include "bench/goals.h"
#include "bench/paired_runs.h"
#include "bench/scaled_payload.h"
#include "bench/scratch_folder.h"
#include "launcher/platform/environment.h"
#include "launcher/platform/utf8.h"
#include "launcher/platform/wide_path.h"
#include "launcher/settings/folders.h"
#include "launcher/steps/build_commands.h"
#include "launcher/steps/build_environment.h"
#include "launcher/steps/project_layout.h"
#include "launcher/tools/command_line_split.h"
#include "payload-sample/portgen/code_tables.h"
#include "testing/temp_dir.h"
#include "testing/whole_build.h"

namespace {

namespace fs = std::filesystem;

constexpr double kGoal = 1.1;
// The set-up build compiles every source at the launcher's own job count; on a shared machine it
// gets this many processors.
constexpr int kSetUpProcessors = 6;

bench::Command FromCommandLine(const std::wstring& line, const fs::path& directory,
                               const std::vector<std::string>& environment) {
  bench::Command command{{}, directory, environment};
  for (const std::wstring& word : launcher::SplitCommandLine(line)) {
    command.argv.push_back(launcher::PathToUtf8(launcher::PathFromWide(word)));
  }
  return command;
}

std::string Output(const std::vector<fs::path>& outputs) { return testing_support::ReadFile(outputs.back()); }

bool Says(const std::string& output, const std::string& line) {
  return ("\n" + output).find("\n" + line + "\n") != std::string::npos;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// Runs the set-up build on at most kSetUpProcessors of the processors we may use.
int SetUpBuild(const bench::Command& command, const fs::path& output, double& seconds) {
  cpu_set_t all;
  CPU_ZERO(&all);
  sched_getaffinity(0, sizeof all, &all);
  cpu_set_t some;
  CPU_ZERO(&some);
  for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < kSetUpProcessors; ++cpu) {
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &some);
      ++taken;
    }
  }
  sched_setaffinity(0, sizeof some, &some);
  const bench::ProcessRun run = bench::RunTimed(command, output);
  sched_setaffinity(0, sizeof all, &all);
  seconds = run.seconds;
  return run.exit_code;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::BenchOptions options = bench::ParseOptions(argc, argv, {"sources"}, " [--sources N]");
  const std::uint64_t sources = options.Number("sources", options.quick ? 300 : 3000);
  if (sources <= bench::kFixedGeneratedSources || sources > 40000) {
    std::fprintf(stderr, "--sources must be from %u to 40000\n", bench::kFixedGeneratedSources + 1);
    return 1;
  }
  const bench::ScratchFolder scratch("rebuild");
  testing_support::WholeBuildInputs inputs(scratch / "inputs");
  const bench::ScaledPayload payload(scratch / "payload", static_cast<std::uint32_t>(sources));
  const fs::path install = scratch / "install";
  const fs::path cli = launcher::ExeFolder().parent_path() / "orvane-cli-fixtures";
  const auto with_payload = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), cli.string());
    arguments.push_back("--payload");
    arguments.push_back(payload.folder().string());
    return bench::Command{arguments};
  };

  const std::string scale = std::to_string(sources) + " generated sources";
  bench::PrintTitle("rebuild: orvane-cli build --rebuild at " + scale,
                    "the sample payload scaled up; the first build (set-up, not counted) follows");
  double first_seconds = 0;
  if (SetUpBuild(with_payload(inputs.FirstBuild(install)), scratch / "first-build.log", first_seconds) != 0) {
    std::fprintf(stderr, "the first build failed:\n%s", testing_support::ReadFile(scratch / "first-build.log").c_str());
    return 1;
  }
  std::printf("   first build: %.1f s on %d processors\n", first_seconds, kSetUpProcessors);

  // The baselines run in the build the first build left, with the environment the step gives them.
  launcher::BuildRequest request;
  request.install_dir = install;
  request.payload_dir = payload.folder();
  const launcher::ProjectLayout layout(request, launcher::BuiltInToolTable());
  std::vector<std::string> environment;
  for (const std::wstring& entry : launcher::BuildEnvironment(launcher::EnvironmentStrings(), layout,
                                                              launcher::FindMicrosoftLayout(layout.winsdk))) {
    environment.push_back(launcher::PathToUtf8(launcher::PathFromWide(entry)));
  }
  const bench::Command configure = FromCommandLine(launcher::ConfigureCommand(layout), layout.proj, environment);
  const bench::Command ninja{
      {(layout.ninja_dir / "ninja").string(), "-C", layout.out.string()}, layout.proj, environment};
  const bench::Command compile = FromCommandLine(launcher::CompileCommand(layout, 1), layout.proj, environment);
  const bench::Command rebuild = with_payload(inputs.Rebuild(install));
  const bench::Command version{{cli.string(), "version"}};

  // No-op rebuilds.
  const auto idle_rebuild = [](const std::vector<fs::path>& outputs) -> std::string {
    const std::string output = Output(outputs);
    if (!Says(output, "Game code unchanged since the last build: recompiler skipped")) return "the recompiler ran";
    return Says(output, "ninja: no work to do.") ? "" : "Ninja had work to do";
  };
  const auto idle_ninja = [](const std::vector<fs::path>& outputs) -> std::string {
    return Says(Output(outputs), "ninja: no work to do.") ? "" : "Ninja had work to do";
  };
  std::vector<bench::Side> sides = {
      {"orvane-cli build --rebuild", {rebuild}, {}, idle_rebuild},
      {"configure + ninja", {configure, ninja}, {}, idle_ninja},
      {"ninja", {ninja}, {}, idle_ninja},
      {"cmake --build", {compile}, {}, idle_ninja},
      {"orvane-cli version", {version}},
  };
  bench::PrintTitle("rebuild: nothing changed, " + scale,
                    "orvane-cli build --rebuild against CMake's configure and a no-op Ninja run, directly");
  std::vector<bench::SideTimes> times = bench::RunRounds(sides, options.pairs, scratch / "logs");
  bench::PrintMedians(sides, times);
  bench::RatioRow("orvane-cli build --rebuild / (configure + ninja)", bench::PairedRatios(times[0], times[1]), kGoal,
                  "<= 1.10");
  bench::InfoRow("orvane-cli version / (configure + ninja)", bench::PairedRatios(times[4], times[1]),
                 "(orvane-cli's own start, part of the rebuild)");
  bench::InfoRow("cmake --build / ninja", bench::PairedRatios(times[3], times[2]),
                 "(the compile command over Ninja alone)");

  // One generated file changed: each run gets a title no run had before.
  int titles = 0;
  const auto next_title = [&titles] { return "Ravenfall II, benchmark title " + std::to_string(++titles); };
  const std::regex recompiled("Recompiled files unchanged: ([0-9]+) of ([0-9]+)");
  const auto one_file_rebuilt = [&recompiled](const std::vector<fs::path>& outputs) -> std::string {
    const std::string output = Output(outputs);
    std::smatch found;
    if (!std::regex_search(output, found, recompiled)) return "the recompiler did not run";
    if (std::stoul(found[1]) + 1 != std::stoul(found[2])) return "not one generated file changed: " + found.str();
    return Says(output, "ninja: no work to do.") ? "Ninja had no work to do" : "";
  };
  const auto one_file_compiled = [](const std::vector<fs::path>& outputs) -> std::string {
    const std::string output = Output(outputs);
    if (Count(output, "Building CXX object") != 1) return "Ninja did not compile exactly one file";
    return Count(output, "Linking CXX executable") == 1 ? "" : "Ninja did not link the game";
  };
  sides = {
      {"orvane-cli build --rebuild", {rebuild}, [&] { payload.SetTitle(next_title()); }, one_file_rebuilt},
      {"configure + ninja",
       {configure, ninja},
       [&] {
         // What the step's copy and the recompiler would leave: the new rf2.toml and its one file.
         const std::string title = next_title();
         testing_support::WriteFile(layout.proj / "rf2.toml", payload.ConfigText(title));
         testing_support::WriteFile(layout.generated / "default" / portgen::kSettingsFileName,
                                    portgen::RenderSettingsSource(title));
       },
       one_file_compiled},
  };
  bench::PrintTitle("rebuild: one generated file changed, " + scale,
                    "a new title in rf2.toml; against that file changed by hand, configure and Ninja's incremental "
                    "build, directly");
  times = bench::RunRounds(sides, options.pairs, scratch / "logs");
  bench::PrintMedians(sides, times);
  bench::RatioRow("orvane-cli build --rebuild / (configure + ninja)", bench::PairedRatios(times[0], times[1]), kGoal,
                  "<= 1.10");
  return bench::GoalsExitCode();
}
