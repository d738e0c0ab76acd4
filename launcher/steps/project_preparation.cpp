/*
 * Brings the build folder in line with the payload in a fixed order: the payload is checked, the
 * project files, the manifest and the SDK are copied, then the Microsoft folders are found and the
 * tools' environment is made. One counter of written project files is passed by reference through
 * the copying helpers and ends up in the closing log line. Those helpers report a failure
 * themselves before they return false, so their callers just pass it on.
 */
#include "launcher/steps/project_preparation.h"

#include <cstdint>
#include <string_view>
#include <system_error>

#include "launcher/platform/destination_writer.h"
#include "launcher/platform/utf8.h"
#include "launcher/steps/build_environment.h"
#include "launcher/steps/copy_failure_text.h"
#include "launcher/steps/copy_tree.h"
#include "launcher/steps/file_compare.h"
#include "launcher/steps/whole_file.h"

namespace launcher {
namespace {

constexpr char kManifestName[] = "rf2_manifest.toml";
constexpr std::string_view kPayloadGamePath = "\"../../game";
// From install/build/project/rf2, three steps up pass project and build and reach install, which
// holds the game folder.
constexpr std::string_view kCopyGamePath = "\"../../../game";

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

bool CheckPayload(const ProjectLayout& layout, StepReporter& report) {
  if (Exists(layout.payload_project / "CMakeLists.txt") && Exists(layout.payload_sdk)) return true;
  report.Fail(kBuildStep, "The launcher's payload folder is missing or incomplete (" + PathToUtf8(layout.payload) +
                              "). Re-download Orvane.");
  return false;
}

// The result is always false, so a caller can report and return in one expression.
bool FailCopy(const WriteStatus& status, StepReporter& report) {
  report.Fail(kBuildStep, CopyFailureText(status));
  return false;
}

// One top-level file of the payload project, flushed and renamed while the next is copied; n
// counts the files written.
bool CopyProjectFile(const std::filesystem::path& file, DestinationWriter& proj, std::int32_t& n,
                     StepReporter& report) {
  // An identical file is not rewritten and keeps its modification time, so the build tools do not
  // take it for a change.
  if (FilesIdentical(file, proj.root() / file.filename())) return true;
  const WriteStatus copied = proj.CopyFileLater(file, file.filename(), {}, {});
  if (!copied.ok()) return FailCopy(copied, report);
  ++n;
  return true;
}

// Every top-level entry of the payload project but the manifest: folders as trees, files one by
// one. A listing that fails part-way simply ends the list.
bool CopyProjectFiles(const ProjectLayout& layout, std::int32_t& n, StepReporter& report) {
  DestinationWriter proj(layout.proj);
  std::error_code listing;
  for (std::filesystem::directory_iterator it(layout.payload_project, listing), end; !listing && it != end;
       it.increment(listing)) {
    const std::filesystem::path name = it->path().filename();
    // UpdateManifest writes this one with its paths rewritten; a plain copy here would undo the
    // rewrite and make the file look changed in each run.
    if (name == kManifestName) continue;
    std::error_code kind;
    // An entry whose kind cannot be read gives false here and is handled as a file, so the copy
    // attempt decides whether it is a failure.
    if (!it->is_directory(kind)) {
      if (!CopyProjectFile(it->path(), proj, n, report)) return false;
      continue;
    }
    std::string error;
    const std::int32_t copied = CopyTreeChanged(it->path(), layout.proj / name, error);
    // A negative count means failure, with the sentence for the player in error; it must not reach
    // the sum.
    if (copied < 0) {
      report.Fail(kBuildStep, error);
      return false;
    }
    n += copied;
  }
  // Copies may still be pending after the loop, so a late failure first shows here. Returning
  // without this wait would let the build start on files not yet in place.
  const WriteStatus committed = proj.WaitForCommits();
  return committed.ok() || FailCopy(committed, report);
}

bool UpdateManifest(const ProjectLayout& layout, std::int32_t& n, StepReporter& report) {
  const std::string rewritten = RewriteManifestGamePaths(ReadWholeFile(layout.payload_project / kManifestName));
  const std::filesystem::path copy = layout.proj / kManifestName;
  // The comparison uses the rewritten text, since the payload's own text differs from a correct
  // copy wherever a path was changed.
  if (ReadWholeFile(copy) == rewritten) return true;
  DestinationWriter writer(layout.proj);
  WriteStatus written = writer.CreateFolders({});
  if (written.ok()) written = writer.WriteWholeFile(kManifestName, rewritten);
  if (!written.ok()) {
    report.Fail(kBuildStep, "Writing " + PathToUtf8(copy) + " failed: " + FailureReason(written));
    return false;
  }
  ++n;
  return true;
}

}  // namespace

std::string RewriteManifestGamePaths(std::string manifest) {
  // Searching again from the start ends, because the replacement never matches: after the quote
  // and \"../../\" it has \"../game\" where the pattern needs \"game\". For the same reason a
  // manifest that is already rewritten passes through unchanged.
  for (std::size_t at = manifest.find(kPayloadGamePath); at != std::string::npos;
       at = manifest.find(kPayloadGamePath)) {
    manifest.replace(at, kPayloadGamePath.size(), kCopyGamePath);
  }
  return manifest;
}

bool PrepareProject(const ProjectLayout& layout, StepReporter& report, const StepServices& services,
                    PreparedProject& prepared) {
  if (!CheckPayload(layout, report)) return false;
  prepared.previous_build = Exists(layout.out / "build.ninja");
  if (prepared.previous_build) report.Log("Previous build found: only what changed is rebuilt");
  report.SetDetail(kBuildStep, "Preparing the project...", -1.0f);

  std::int32_t n = 0;
  // The manifest comes second and is skipped when a project copy failed; both add to the same n.
  if (!CopyProjectFiles(layout, n, report) || !UpdateManifest(layout, n, report)) return false;
  std::string error;
  const std::int32_t m = CopyTreeChanged(layout.payload_sdk, layout.build_sdk, error);
  if (m < 0) {
    report.Fail(kBuildStep, error);
    return false;
  }
  report.Log("Project files updated: " + std::to_string(n) + ", SDK files updated: " + std::to_string(m));

  const MicrosoftLayout microsoft = FindMicrosoftLayout(layout.winsdk);
  if (!microsoft.Complete()) {
    report.Fail(kBuildStep,
                "The Microsoft libraries are incomplete; delete " + PathToUtf8(layout.tools) + " and build again.");
    return false;
  }
  // Assigned only once everything else has succeeded, so after a failure the caller's environment
  // is as it was passed in.
  prepared.environment = BuildEnvironment(services.environment(), layout, microsoft);
  return true;
}

}  // namespace launcher
