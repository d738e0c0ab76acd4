/*
 * Runs the tar once for its version text and searches that text for the name of the xz library.
 */
#include "launcher/steps/tar_probe.h"

#include <mutex>
#include <string>

#include "launcher/platform/wide_path.h"

namespace launcher {

bool TarHasXz(const std::filesystem::path& tar, const RunProcessFn& run_process) {
  std::mutex lock;  // the lines arrive on the runner's reader thread
  std::string version;
  // The quotes keep a path with spaces in one piece. The run's result is not used: without output
  // the text stays empty and the answer is false.
  run_process(L"\"" + PathToWide(tar) + L"\" --version", {}, {},
              [&](const std::string& line) {
                std::lock_guard<std::mutex> guard(lock);
                version += line;
              },
              {});
  std::lock_guard<std::mutex> guard(lock);
  return version.find("liblzma") != std::string::npos;
}

}  // namespace launcher
