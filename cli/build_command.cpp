// orvane-cli build: the launcher's pipeline without a window. The player's files are classified
// exactly as the launcher's slots classify them, then the six steps run, printed as they go. A
// build that succeeds ends its output with the installed rf2.exe's path on a line of its own, for
// scripts to pick up; --play then starts the game as the Play button does.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "cli/build_options.h"
#include "cli/build_printer.h"
#include "cli/commands.h"
#include "cli/interrupt.h"
#include "cli/release_config.h"
#include "cli/terminal.h"
#include "cli/tool_table_file.h"
#include "launcher/content/classify.h"
#include "launcher/pipeline/pipeline.h"
#include "launcher/platform/file_kind.h"
#include "launcher/platform/shell_open.h"
#include "launcher/platform/utf8.h"
#include "launcher/settings/folders.h"
#include "launcher/settings/install_state.h"

namespace cli {
namespace {

constexpr int kCancelledExitCode = 130;  // as a shell reports a program ended by Ctrl+C

// The verdict's own sentence, and for an item of the wrong kind what the option wanted.
bool Accepted(const launcher::Verdict& item, launcher::ContentKind wanted, const char* expected) {
  if (item.ok && item.kind == wanted) return true;
  std::fprintf(stderr, "%s\n", item.message.c_str());
  if (item.ok) std::fprintf(stderr, "%s\n", expected);
  return false;
}

// A DLC package, or a folder searched as the DLC slot's folder picker searches it. Accepted rows
// go into `rows` by their table row; a later path's pack replaces an earlier one of the same row.
bool AddDlc(const std::filesystem::path& path, const launcher::ExpectedDigests& digests,
            std::vector<launcher::Verdict>& rows) {
  const bool folder = launcher::KindOf(path) == launcher::FileKind::RealFolder;
  const launcher::Routed routed = launcher::Classify(path, folder, digests);
  std::vector<launcher::Verdict> found;
  if (routed.scanned) {
    for (const launcher::Verdict& row : routed.scan.dlc) {
      if (row.ok) found.push_back(row);
    }
    if (found.empty()) {
      std::fprintf(stderr, "No Ravenfall II downloadable content was found in %s.\n",
                   launcher::PathToUtf8(path).c_str());
      for (const std::string& note : routed.scan.notes) std::fprintf(stderr, "%s\n", note.c_str());
      return false;
    }
  } else if (Accepted(routed.item, launcher::ContentKind::Dlc, "--dlc expects a DLC package or a folder of them.")) {
    found.push_back(routed.item);
  } else {
    return false;
  }
  for (launcher::Verdict& row : found) {
    std::erase_if(rows, [&](const launcher::Verdict& v) { return v.dlc_slot == row.dlc_slot; });
    rows.push_back(std::move(row));
  }
  return true;
}

std::optional<launcher::BuildRequest> RequestFor(const BuildOptions& options,
                                                 const launcher::ExpectedDigests& digests) {
  const std::filesystem::path payload = options.payload ? *options.payload : launcher::PayloadFolder();
  if (options.rebuild) {
    // As the home screen offers Rebuild only over an installed game: without one the build would
    // start by downloading the build tools for nothing. An install whose rf2.exe an antivirus took
    // is one, and the rebuild is what puts it back.
    if (launcher::ReadInstalledVersion(options.install).empty() && !launcher::GameExeMissing(options.install)) {
      std::fprintf(stderr, "Nothing is installed in %s. Run a build with --game and --title-update first.\n",
                   launcher::PathToUtf8(options.install).c_str());
      return std::nullopt;
    }
    return launcher::RebuildInstalledRequest(options.install, payload);
  }
  launcher::Verdict game = launcher::Classify(*options.game, false, digests).item;
  if (!Accepted(game, launcher::ContentKind::Game,
                "--game expects the game: a disc image, a Games on Demand package or a folder of the disc's files.")) {
    return std::nullopt;
  }
  launcher::Verdict title_update = launcher::Classify(*options.title_update, false, digests).item;
  if (!Accepted(title_update, launcher::ContentKind::TitleUpdate,
                "--title-update expects the Title Update #2 package.")) {
    return std::nullopt;
  }
  std::vector<launcher::Verdict> dlc;
  for (const std::filesystem::path& path : options.dlc) {
    if (!AddDlc(path, digests, dlc)) return std::nullopt;
  }
  return launcher::NewBuildRequest(std::move(game), std::move(title_update), dlc, options.install, payload);
}

std::optional<launcher::ToolTable> ReadToolTable(const BuildOptions& options) {
  std::string problem;
  std::optional<launcher::ToolTable> tools = ReadToolTableFile(*options.tools, problem);
  if (!tools)
    std::fprintf(stderr, "orvane-cli build: --tools %s: %s\n", options.tools_as_given.c_str(), problem.c_str());
  return tools;
}

// Like closing the launcher: the first interrupt asks the run to stop at its next cancel check,
// and the run is waited for. Looked at often enough that a rebuild with nothing to do (a fraction
// of a second) does not spend a noticeable part of it here.
void WaitForTheRun(launcher::Pipeline& pipeline) {
  while (pipeline.running) {
    if (Interrupted()) pipeline.cancel_requested = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

int RunBuild(const Arguments& args) {
  std::string problem;
  const std::optional<BuildOptions> options = ParseBuildOptions(args, problem);
  if (!options) return UsageError("build", problem);
  launcher::StepServices services = launcher::RealStepServices();
  services.digests = ReleaseDigests();
  services.tar = ReleaseTarPath();
  services.unpack_archive = ReleaseUnpacker();
  services.free_bytes = ReleaseFreeSpace();
  if (options->tools) {
    std::optional<launcher::ToolTable> tools = ReadToolTable(*options);
    if (!tools) return UsageError();
    services.tools = std::move(*tools);
  }
  const std::optional<launcher::BuildRequest> request = RequestFor(*options, services.digests);
  if (!request) return 1;

  InstallInterruptHandler();
  BuildPrinter printer(stdout, stderr, IsTerminal(stderr));
  launcher::Pipeline pipeline(std::move(services));
  pipeline.SetObserver(&printer);
  pipeline.Start(*request);
  WaitForTheRun(pipeline);
  const bool succeeded = pipeline.succeeded;
  const bool cancelled = pipeline.cancel_requested;
  const std::string error = pipeline.CopyError();
  pipeline.Reset();  // joins the worker, whose last act is the closing log line
  printer.ClearStatus();

  if (succeeded) {
    std::printf("%s\n", launcher::PathToUtf8(pipeline.GameExe()).c_str());
    std::fflush(stdout);
    if (options->play) launcher::OpenWithShell(pipeline.GameExe());
    return 0;
  }
  std::fprintf(stderr, "%s\n", error.c_str());
  return cancelled ? kCancelledExitCode : 1;
}

}  // namespace cli
