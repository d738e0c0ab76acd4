// orvane-cli download [--continue] URL DEST: the launcher's own download, so that a player behind
// a proxy or a firewall sees exactly what the launcher's downloads see. With --continue it goes on
// from what an earlier run left in DEST.part, as the tool downloads do, and keeps what it has when
// it breaks off.
#include <cinttypes>
#include <cstdio>
#include <optional>
#include <system_error>

#include "cli/commands.h"
#include "cli/interrupt.h"
#include "launcher/platform/utf8.h"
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

// The download replaces DEST by a rename: a device or a FIFO there would be replaced by a file.
bool ExistsAndIsNotAFile(const std::filesystem::path& dest) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(dest, error);
  return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

}  // namespace

int RunDownload(const Arguments& given) {
  Arguments args = given;
  const bool resume = !args.empty() && args[0] == "--continue";
  if (resume) args.erase(args.begin());
  if (args.size() != 2) return UsageError();
  const std::optional<std::filesystem::path> dest = launcher::PathFromUtf8(args[1]);
  if (!dest) return UsageError();
  if (ExistsAndIsNotAFile(*dest)) {
    std::fprintf(stderr, "%s: not a regular file\n", args[1].c_str());
    return 2;
  }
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
  const bool ok = resume ? launcher::DownloadFileResuming(args[0], *dest, progress, cancel, {}, error, options)
                         : launcher::DownloadFile(args[0], *dest, progress, cancel, error, options);
  if (shown) std::fputc('\n', stderr);
  if (!ok) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace cli
