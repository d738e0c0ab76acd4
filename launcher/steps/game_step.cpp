// Step 2 of every build: the game's files in the install folder's "game". A disc image or a Games
// on Demand package is extracted, a folder of the disc's files copied; then the extracted
// default.xex is checked against the supported release's digest and the marker written, last, so
// that the next build skips the step. Files already in place with the right size are kept, so an
// interrupted extraction or copy resumes where it stopped.
#include <cstdio>
#include <memory>
#include <string>

#include "launcher/content/game_folder.h"
#include "launcher/content/image_source.h"
#include "launcher/platform/destination_writer.h"
#include "launcher/platform/free_space.h"
#include "launcher/platform/utf8.h"
#include "launcher/steps/all_steps.h"
#include "launcher/steps/game_folder_copy.h"
#include "launcher/steps/marker_file.h"

namespace launcher {
namespace {

// The game as extracted plus what the build writes next to it.
constexpr std::uint64_t kGameFreeBytes = 16'000'000'000;

void ReportGameProgress(StepReporter& report, std::uint64_t done, std::uint64_t total) {
  char text[64];
  std::snprintf(text, sizeof(text), "%.1f / %.1f GB", static_cast<double>(done) / 1e9,
                static_cast<double>(total) / 1e9);
  const float progress = total == 0 ? -1.0f : static_cast<float>(static_cast<double>(done) / total);
  report.SetDetail(kGameStep, text, progress);
}

bool EnoughSpace(const std::filesystem::path& install, StepReporter& report, const StepServices& services) {
  const std::uint64_t free_bytes = services.free_bytes(install);
  if (free_bytes >= kGameFreeBytes) return true;
  report.Fail(kGameStep, "Not enough free space in " + PathToUtf8(install) + ": the game and the build need about " +
                             FormatGigabytes(kGameFreeBytes) + " (" + FormatGigabytes(free_bytes) + " free).");
  return false;
}

// Extracts or copies the game into `game_dir`; false (after Fail, unless cancelled) when it stopped.
bool PutGameFilesInPlace(const Verdict& game, const std::filesystem::path& game_dir, StepReporter& report) {
  const ProgressFn progress = [&report](std::uint64_t done, std::uint64_t total) {
    ReportGameProgress(report, done, total);
  };
  std::string error;
  bool placed = false;
  if (game.source == GameSource::ExtractedFolder) {
    placed = CopyGameFolder(game.path, game_dir, progress, CancelOf(report), error);
  } else {
    // A source that was never named (None) with a path is taken for a disc image.
    const std::unique_ptr<ImageSource> image =
        game.source == GameSource::GamesOnDemand ? OpenGodPackage(game.path, error) : OpenDiscImage(game.path, error);
    if (!image) {
      report.Fail(kGameStep, error);
      return false;
    }
    report.Log("Extracting " + PathToUtf8(game.path));
    placed = image->ExtractAll(game_dir, progress, CancelOf(report), error);
  }
  if (!placed && !report.IsCancelled()) report.Fail(kGameStep, error);
  return placed;
}

// The marker goes in only when the executable that arrived is the supported one.
bool CheckAndMark(const std::filesystem::path& game_dir, StepReporter& report, const StepServices& services) {
  const std::string digest = services.sha256_file(game_dir / "default.xex", {});
  if (!DigestMatches(digest, services.digests.executable)) {
    report.Fail(kGameStep,
                "The extracted default.xex does not match the supported version - the source files may be damaged.");
    return false;
  }
  DestinationWriter(game_dir).WriteWholeFile(kExtractedMarkerName, kExtractedMarkerText);
  report.SetState(kGameStep, StepState::Done);
  return true;
}

}  // namespace

bool GameStep(const BuildRequest& request, StepReporter& report, const StepServices& services) {
  report.SetRunning(kGameStep);
  const std::filesystem::path game_dir = GameFolder(request.install_dir);
  if (MarkerExists(game_dir / "default.xex") && MarkerExists(game_dir / kExtractedMarkerName)) {
    report.MarkSkipped(kGameStep, "Already extracted.");
    return true;
  }
  if (request.game.path.empty()) {
    report.Fail(kGameStep,
                "The game files in " + PathToUtf8(game_dir) + " are missing. Add your game files again and build.");
    return false;
  }
  if (!EnoughSpace(request.install_dir, report, services)) return false;
  if (!PutGameFilesInPlace(request.game, game_dir, report)) return false;
  return CheckAndMark(game_dir, report, services);
}

}  // namespace launcher
