/*
 * Connects the unpack service to one tool's folder, the toolchain row and the cancel request, then
 * reduces its result to true or false.
 */
#include "launcher/steps/tool_unpack.h"

#include "launcher/steps/step_index.h"
#include "launcher/tools/archive_unpack.h"

namespace launcher {

bool UnpackToolInProcess(const ToolArchive& tool, bool flat, const std::filesystem::path& archive,
                         const std::filesystem::path& tools, StepReporter& report, const StepServices& services) {
  DestinationWriter writer(tools / tool.folder);
  UnpackOptions options;
  if (!flat) options.top_folder = tool.folder;
  const std::string detail = "Unpacking " + tool.label + "...";
  options.progress = [&](std::uint64_t done, std::uint64_t total) {
    // With no known total there is no share to show, and the division below would be by zero.
    if (total == 0) return;
    // Divided as double, since integers would give 0 until the end: 3 of 4 bytes is 0.75.
    report.SetDetail(kToolchainStep, detail, static_cast<float>(static_cast<double>(done) / total),
                     WorkAmount{WorkUnit::Bytes, done, total});
  };
  options.cancel = CancelOf(report);
  const UnpackResult result = services.unpack_archive(archive, writer, options);
  if (!result.ok()) report.Log(result.reason);
  return result.ok();
}

}  // namespace launcher
