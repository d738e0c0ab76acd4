/*
 * Binds each service a build step calls to the function that does the real work, and hands the
 * record back by value. Most members take a function directly; a lambda stands where a choice or a
 * fixed signature is needed.
 */
#include "launcher/steps/step_services.h"

#include <thread>

#include "launcher/platform/code_signature.h"
#include "launcher/platform/elevated_start.h"
#include "launcher/platform/environment.h"
#include "launcher/platform/free_space.h"
#include "launcher/platform/physical_memory.h"
#include "launcher/platform/shell_open.h"
#include "launcher/platform/system_folder.h"
#include "launcher/steps/game_is_running.h"
#include "launcher/tools/download.h"
#include "launcher/tools/process.h"
#include "launcher/tools/sha256.h"

namespace launcher {

StepServices RealStepServices() {
  // Members not assigned below, such as the tool table, the tar path and the tree removal, keep
  // the defaults of their declarations.
  StepServices services;
  services.run_process = RunProcess;
  services.download = [](const std::string& url, const std::filesystem::path& dest, const ProgressFn& progress,
                         const CancelFn& cancel, const ResumeFn& resume, std::string& error) {
    // An empty callback tests false, so a caller that passes no `resume` gets the plain download.
    if (!resume) return DownloadFile(url, dest, progress, cancel, error);
    return DownloadFileResuming(url, dest, progress, cancel, resume, error);
  };
  services.sha256_file = Sha256File;
  services.free_bytes = FreeBytesAt;
  services.environment = EnvironmentStrings;
  services.system_folder = SystemFolder;
  // sleep_for is a template; the lambda fixes its duration type.
  services.sleep = [](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); };
  services.hardware_threads = [] { return std::thread::hardware_concurrency(); };
  services.physical_memory = PhysicalMemoryBytes;
  services.game_running = GameIsRunning;
  services.open_with_shell = OpenWithShell;
  services.signed_by_microsoft = SignedByMicrosoft;
  services.run_elevated = RunElevatedAndWait;
  return services;
}

}  // namespace launcher
