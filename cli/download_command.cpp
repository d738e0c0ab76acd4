// orvane-cli download [--continue] URL DEST: the launcher's own download, so that a player behind
// a proxy or a firewall sees exactly what the launcher's downloads see. With --continue it goes on
// from what an earlier run left in DEST.part, as the tool downloads do, and keeps what it has when
// it breaks off.
#include <cinttypes>
#include <cstdio>

#include "cli/commands.h"
#include "cli/interrupt.h"
#include "cli/output_file.h"
#include "launcher/tools/download.h"

namespace cli {
namespace {

constexpr std::uint64_t kShowEvery = 1 << 20;

void ShowProgress(std::uint64_t done, std::uint64_t total) {
  if (total != 0) {
    std::fprintf(stderr, "\r%" PRIu64 " of %" PRIu64 " bytes (%.0f%%)", done, total, 100.0 * done / total);
  } else {
    std::fprintf(stderr, "\r%" PRIu64 " bytes", done);
  }
}

// The URL and DEST of the command line, or why they are not there.
bool ReadArguments(const Arguments& given, bool& resume, Arguments& args, std::string& problem) {
  args = given;
  resume = !args.empty() && args[0] == "--continue";
  if (resume) args.erase(args.begin());
  for (const std::string& argument : args) {
    if (argument.rfind("--", 0) == 0) {
      problem = "unknown option " + argument;
      return false;
    }
  }
  if (args.size() < 2) {
    problem = args.empty() ? "URL and DEST are missing" : "DEST is missing";
    return false;
  }
  if (args.size() > 2) {
    problem = "one URL and one DEST only; " + args[2] + " is one too many";
    return false;
  }
  return true;
}

}  // namespace

int RunDownload(const Arguments& given) {
  bool resume = false;
  Arguments args;
  std::string problem;
  if (!ReadArguments(given, resume, args, problem)) return UsageError("download", problem);
  std::filesystem::path dest;
  if (const int refused = CheckOutputFile("download", "DEST", args[1], dest)) return refused;
  // From here Ctrl+C is a cancel: the part file is removed as after any other failure, or kept
  // for the next --continue.
  InstallInterruptHandler();
  bool shown = false;
  std::uint64_t last_shown = 0;
  // Reads can be small; one line update per MiB (and the last) keeps stderr readable.
  const launcher::ProgressFn progress = [&](std::uint64_t done, std::uint64_t total) {
    if (shown && done - last_shown < kShowEvery && done != total) return;
    ShowProgress(done, total);
    shown = true;
    last_shown = done;
  };
  std::string error;
  // The launcher's own time-outs, so that the tool sees what the launcher would.
  const launcher::DownloadOptions options;
  const launcher::CancelFn cancel = [] { return Interrupted(); };
  const bool ok = resume ? launcher::DownloadFileResuming(args[0], dest, progress, cancel, {}, error, options)
                         : launcher::DownloadFile(args[0], dest, progress, cancel, error, options);
  if (shown) std::fputc('\n', stderr);
  if (!ok) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace cli
