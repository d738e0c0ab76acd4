// Step 5 of every build (row index 4): the game's code recompiled and compiled into rf2.exe. After
// the preparation (project_preparation.h) CMake configures the payload's project with Ninja and
// clang, runs the recompiler through the target rf2_codegen, configures again to take in the
// generated sources and compiles. The recompiler is skipped when its five inputs are those of its
// last successful run; unchanged generated files keep their old times so Ninja rebuilds only what
// changed. A tool that fails over an existing build gets one clean retry in an empty build folder.
#include <string>
#include <system_error>

#include "launcher/platform/destination_writer.h"
#include "launcher/platform/remove_path.h"
#include "launcher/platform/utf8.h"
#include "launcher/steps/all_steps.h"
#include "launcher/steps/build_commands.h"
#include "launcher/steps/build_output_filter.h"
#include "launcher/steps/generated_snapshot.h"
#include "launcher/steps/job_count.h"
#include "launcher/steps/project_preparation.h"
#include "launcher/steps/recompiler_fingerprint.h"
#include "launcher/steps/whole_file.h"

namespace launcher {
namespace {

constexpr char kConfigureFailed[] = "Configuring the build failed (see the log).";
constexpr char kRecompileFailed[] = "Recompiling the game code failed (see the log).";
constexpr char kCompileFailed[] = "Building Orvane failed (see the log).";
constexpr char kNoCode[] = "The recompiler produced no code (see the log).";

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

bool HoldsEntries(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_directory(folder, error) && !std::filesystem::is_empty(folder, error);
}

// The reporter's clean-retry flag, set for as long as the retry runs and cleared however it ends,
// a throw included: left set, it would fail every later build of the session at its first tool
// failure instead of retrying.
class CleanRetryScope {
 public:
  explicit CleanRetryScope(StepReporter& report) : report_(report) { report_.SetCleanRetry(true); }
  ~CleanRetryScope() { report_.SetCleanRetry(false); }
  CleanRetryScope(const CleanRetryScope&) = delete;
  CleanRetryScope& operator=(const CleanRetryScope&) = delete;

 private:
  StepReporter& report_;
};

// One call of the step. The clean retry is a second call, with the reporter's clean-retry flag set.
class BuildRun {
 public:
  BuildRun(const BuildRequest& request, StepReporter& report, const StepServices& services)
      : request_(request),
        report_(report),
        services_(services),
        layout_(request, services.tools),
        log_([&report](const std::string& line) { report.Log(line); }) {}

  bool Run();

 private:
  bool RunTool(const std::wstring& command, const LogLineFn& on_line) const;
  bool Configure() const { return RunTool(ConfigureCommand(layout_), log_); }
  const char* RecompileAndConfigure() const;  // the failure's message, or null
  bool Compile() const;
  bool HandleToolFailure(const char* message) const;
  std::error_code DeleteBuildFolder() const;

  const BuildRequest& request_;
  StepReporter& report_;
  const StepServices& services_;
  const ProjectLayout layout_;
  const LogLineFn log_;
  PreparedProject prepared_;
};

bool BuildRun::Run() {
  report_.SetRunning(kBuildStep);
  if (!PrepareProject(layout_, report_, services_, prepared_)) return false;
  if (report_.IsCancelled()) return false;

  report_.SetDetail(kBuildStep, "Configuring...", -1.0f);
  if (!Configure()) return HandleToolFailure(kConfigureFailed);
  const std::string fingerprint =
      RecompilerFingerprint(layout_.game_dir, layout_.build_sdk, layout_.proj, services_.sha256_file);
  const bool unchanged = ReadWholeFile(layout_.stamp) == fingerprint && Exists(layout_.code_marker);
  if (unchanged) {
    report_.Log("Game code unchanged since the last build: recompiler skipped");
  } else if (const char* failure = RecompileAndConfigure()) {
    return HandleToolFailure(failure);
  }
  if (!Exists(layout_.code_marker)) {
    report_.Fail(kBuildStep, kNoCode);
    return false;
  }
  // Only a recompile that produced code stands for its inputs; a stamp that cannot be written
  // costs the next build a recompile, nothing more.
  if (!unchanged) DestinationWriter(layout_.stamp.parent_path()).WriteWholeFile(layout_.stamp.filename(), fingerprint);

  if (!Compile()) return HandleToolFailure(kCompileFailed);
  report_.SetState(kBuildStep, StepState::Done);
  return true;
}

bool BuildRun::RunTool(const std::wstring& command, const LogLineFn& on_line) const {
  return services_.run_process(command, layout_.proj, prepared_.environment, on_line, CancelOf(report_)) == 0;
}

// Without a stamp on disk while the recompiler works, a run that stops half-way recompiles next
// time instead of trusting half-written code.
const char* BuildRun::RecompileAndConfigure() const {
  report_.SetDetail(kBuildStep, "Recompiling the game code (about a minute)...", -1.0f);
  const Snapshot snapshot =
      Exists(layout_.generated) ? SnapshotFiles(layout_.generated, services_.sha256_file) : Snapshot();
  std::error_code ignored;
  RemovePath(layout_.stamp, ignored);
  if (!RunTool(RecompileCommand(layout_), log_)) return kRecompileFailed;
  if (!snapshot.empty()) {
    const std::uint32_t unchanged = RestoreUnchanged(snapshot, services_.sha256_file);
    report_.Log("Recompiled files unchanged: " + std::to_string(unchanged) + " of " + std::to_string(snapshot.size()));
  }
  return Configure() ? nullptr : kConfigureFailed;
}

bool BuildRun::Compile() const {
  const unsigned jobs = JobCount(services_.hardware_threads(), services_.physical_memory());
  report_.Log("Building with " + std::to_string(jobs) + " parallel jobs");
  return RunTool(CompileCommand(layout_, jobs), BuildOutputFilter(report_));
}

// A cancel ends the step silently. Over an existing build, the first failure may come from what
// the earlier builds left, so the build folder goes and the whole step runs once more from
// nothing; a failure then, or in a first build, is the player's to see.
bool BuildRun::HandleToolFailure(const char* message) const {
  if (report_.IsCancelled()) return false;
  if (!prepared_.previous_build || report_.CleanRetry()) {
    report_.Fail(kBuildStep, message);
    return false;
  }
  report_.Log("The quick rebuild failed: starting a clean build");
  const std::error_code error = DeleteBuildFolder();
  if (!error && !Exists(layout_.out / "build.ninja")) {
    const CleanRetryScope retrying(report_);
    return BuildStep(request_, report_, services_);
  }
  report_.Fail(kBuildStep, "Some build files in " + PathToUtf8(layout_.build) +
                               " are still in use - most likely another Orvane build is still running. Wait a few "
                               "minutes (or restart your PC) and build again.");
  return false;
}

// The folder alone first; only when that fails because something is still in it, everything in
// it. The error kept is that of the removal that ran last.
std::error_code BuildRun::DeleteBuildFolder() const {
  std::error_code error;
  RemovePath(layout_.build, error);
  if (error && HoldsEntries(layout_.build)) {
    error.clear();
    services_.remove_tree(layout_.build, error);
  }
  return error;
}

}  // namespace

bool BuildStep(const BuildRequest& request, StepReporter& report, const StepServices& services) {
  return BuildRun(request, report, services).Run();
}

}  // namespace launcher
