// Step 6 of every build (row index 5): the compiled game moves from the CMake build folder into
// the install folder, where it runs from. A game still running from there is asked, through the
// ready file, to close, and waited for; then the outputs and shaders are copied, the Microsoft
// runtime made sure of, the install record written, and a game that closed for the update is
// started again. See install_files.h for the files and the handshake.
#include <chrono>
#include <string>
#include <system_error>

#include "launcher/platform/destination_writer.h"
#include "launcher/platform/process_id.h"
#include "launcher/platform/remove_path.h"
#include "launcher/platform/utf8.h"
#include "launcher/settings/folders.h"
#include "launcher/steps/all_steps.h"
#include "launcher/steps/install_files.h"
#include "launcher/steps/vc_runtime.h"
#include "launcher/version.h"

namespace launcher {
namespace {

constexpr std::chrono::milliseconds kGamePollInterval(1000);
constexpr char kCloseTheGame[] = "Close Ravenfall II to finish installing the update (it shows a restart notice)...";

void RemoveIfThere(const std::filesystem::path& file) {
  std::error_code ignored;
  RemovePath(file, ignored);
}

// The ready file and the temporary file it is written to first: a build killed while it wrote
// one leaves that behind, and no later run writes it again unless the game is running then.
void RemoveReadyFile(const std::filesystem::path& ready) {
  RemoveIfThere(ready);
  RemoveIfThere(ready.parent_path() / TemporaryNameFor(ready.filename()));
}

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

class InstallRun {
 public:
  InstallRun(const BuildRequest& request, StepReporter& report, const StepServices& services)
      : request_(request), report_(report), services_(services), paths_(request.install_dir), writer_(paths_.install) {}

  bool Run();

 private:
  bool WaitForTheGameToClose();
  bool CopyOutputs();
  bool FailOutput(const WriteStatus& status);
  bool CopyShaders();
  bool FailShaders(const std::string& reason);
  void RestartIfItClosedForUs();

  const BuildRequest& request_;
  StepReporter& report_;
  const StepServices& services_;
  const InstallPaths paths_;
  DestinationWriter writer_;  // everything the step writes lands below the install folder
};

bool InstallRun::Run() {
  report_.SetRunning(kInstallStep);
  if (!WaitForTheGameToClose() || report_.IsCancelled()) return false;
  if (!CopyOutputs() || !CopyShaders()) return false;
  report_.SetGameExe(paths_.game_exe);
  if (!Exists(paths_.game_exe)) {
    report_.Fail(kInstallStep, "rf2.exe was not produced.");
    return false;
  }
  if (!EnsureVcRuntime(request_, report_, services_)) return false;
  // A record that cannot be written costs the home screen the version, not the player the game.
  writer_.WriteWholeFile(kInstallRecordName, InstallRecordText(LauncherVersion, RunningExecutablePath()));
  report_.Log("Installed: " + PathToUtf8(paths_.game_exe) + " (Orvane " + LauncherVersion + ")");
  RestartIfItClosedForUs();
  report_.SetState(kInstallStep, StepState::Done);
  return true;
}

// A restart file found when the game is not running was left by an earlier run that never got
// this far; it must not start the game after this install.
bool InstallRun::WaitForTheGameToClose() {
  if (services_.game_running(paths_.install)) {
    writer_.WriteWholeFile(kReadyFileName, ReadyFileText(LauncherVersion, CurrentProcessId()));
  } else {
    RemoveIfThere(paths_.restart);
  }
  while (services_.game_running(paths_.install)) {
    if (report_.IsCancelled()) {
      RemoveReadyFile(paths_.ready);  // the game calls off its notice
      return false;
    }
    report_.SetDetail(kInstallStep, kCloseTheGame, -1.0f);
    services_.sleep(kGamePollInterval);
  }
  RemoveReadyFile(paths_.ready);
  report_.SetDetail(kInstallStep, "", -1.0f);
  return true;
}

// Always copied, never compared: after a compile the outputs are what the build folder holds, and
// they are few.
bool InstallRun::CopyOutputs() {
  std::error_code error;
  for (std::filesystem::directory_iterator it(paths_.out, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    const std::filesystem::path name = it->path().filename();
    if (!it->is_regular_file(ignored) || !IsInstalledOutput(name)) continue;
    // Flushed and renamed while the next output is copied.
    const WriteStatus copied = writer_.CopyFileLater(it->path(), name, {}, {});
    if (!copied.ok()) return FailOutput(copied);
  }
  const WriteStatus committed = writer_.WaitForCommits();
  return committed.ok() || FailOutput(committed);
}

bool InstallRun::FailOutput(const WriteStatus& status) {
  report_.Fail(kInstallStep, "Copying " + PathToUtf8(status.source.filename()) + " failed: " + FailureReason(status) +
                                 " (is Orvane running?)");
  return false;
}

// Shaders a newer build no longer has stay in the install folder: the game loads the ones it names.
bool InstallRun::CopyShaders() {
  std::error_code error;
  if (!std::filesystem::is_directory(paths_.out_shaders, error)) return true;
  const std::filesystem::path shaders(kShadersFolderName);
  writer_.CreateFolders(shaders);
  std::filesystem::recursive_directory_iterator it(paths_.out_shaders, error), end;
  for (; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    const std::filesystem::path relative = shaders / it->path().lexically_relative(paths_.out_shaders);
    WriteStatus copied;
    if (it->is_directory(ignored)) {
      copied = writer_.CreateFolders(relative);
    } else if (it->is_regular_file(ignored)) {
      copied = writer_.CopyFileLater(it->path(), relative, {}, {});
    }
    if (!copied.ok()) return FailShaders(FailureReason(copied));
  }
  const WriteStatus committed = writer_.WaitForCommits();
  if (!committed.ok()) return FailShaders(FailureReason(committed));
  return error ? FailShaders(error.message()) : true;
}

bool InstallRun::FailShaders(const std::string& reason) {
  report_.Fail(kInstallStep, "Copying " + PathToUtf8(paths_.out_shaders) + " failed: " + reason);
  return false;
}

void InstallRun::RestartIfItClosedForUs() {
  if (!Exists(paths_.restart)) return;
  RemoveIfThere(paths_.restart);
  report_.Log("Restarting the game (it closed for the update).");
  services_.open_with_shell(paths_.game_exe);  // in the install folder, as Play starts it
}

}  // namespace

bool InstallStep(const BuildRequest& request, StepReporter& report, const StepServices& services) {
  return InstallRun(request, report, services).Run();
}

}  // namespace launcher
