/*
 * Builds the report's two texts by appending to one string, with each line going through Line so
 * that the line end is added in one place. StepsText works from the rows alone. SystemText takes
 * the machine's facts as given, then looks on the disk itself for the tool markers under the
 * install folder and the payload's version file. A fact that is not known is put into words, such
 * as "unknown", and the rest of the text goes on.
 */
#include "launcher/report/report_texts.h"

#include <cstdio>
#include <fstream>

#include "launcher/platform/free_space.h"
#include "launcher/platform/text_line_end.h"
#include "launcher/platform/utf8.h"
#include "launcher/settings/folders.h"
#include "launcher/steps/marker_file.h"
#include "launcher/tools/tool_table.h"
#include "launcher/version.h"

namespace launcher {
namespace {

constexpr std::size_t kPayloadVersionLimit = 100;

std::string StateText(const StepStatus& row) {
  switch (row.state) {
    case StepState::Pending:
      return "Pending";
    case StepState::Running: {
      // The progress is a fraction: 0.42 prints as "Running 42%", while zero or less leaves the
      // percentage out.
      if (row.progress <= 0) return "Running";
      char text[32];
      std::snprintf(text, sizeof(text), "Running %.0f%%", row.progress * 100);
      return text;
    }
    case StepState::Done:
      return "Done";
    case StepState::Skipped:
      return "Already done";
    case StepState::Failed:
      return "Failed";
  }
  // Reached only by a value that none of the cases names. Without a default label, compilers can
  // warn when a new state is not handled above.
  return "Unknown";
}

std::string OrUnknown(const std::string& text) { return text.empty() ? "unknown" : text; }

// The payload's own words for its version: the first line of its version file, printable ASCII
// only and at most 100 characters, so that a damaged file cannot fill the report.
std::string PayloadVersion(const std::filesystem::path& payload) {
  std::ifstream in(payload / kPayloadVersionFile, std::ios::binary);
  std::string line;
  // A file that cannot be opened and an empty one both end here, as getline fails when there is
  // nothing to read. A blank first line passes and becomes plain "unknown" below.
  if (!in || !std::getline(in, line)) return "unknown (no " + std::string(kPayloadVersionFile) + ")";
  std::string version;
  // The cut comes before the filter, so dropped bytes count toward the limit too.
  for (char c : line.substr(0, kPayloadVersionLimit)) {
    // This also drops the '\r' that binary reading leaves on a CRLF line. Bytes from 0x80 up fail
    // one of the two tests whether char is signed or not.
    if (c >= 0x20 && c < 0x7F) version += c;
  }
  return OrUnknown(version);
}

void Line(std::string& out, const std::string& text) { out += text + kTextLineEnd; }

void AdapterLines(std::string& out, const SystemFacts& facts) {
  // An unset list is worded apart from an empty one, so that a failed query does not read as a
  // machine without adapters.
  if (!facts.adapters) return Line(out, "Display adapters: could not be listed");
  if (facts.adapters->empty()) return Line(out, "Display adapters: none found");
  for (const DisplayAdapter& adapter : *facts.adapters) {
    Line(out, "Display adapter: " + OrUnknown(adapter.name) + ", driver " + OrUnknown(adapter.driver_version));
  }
}

void ToolLines(std::string& out, const std::filesystem::path& install) {
  const std::filesystem::path tools = ToolsFolder(install);
  const ToolTable table = BuiltInToolTable();
  Line(out, "Build tools (" + PathToUtf8(tools) + "):");
  // Folder names come from the table, but the choice of tools is spelled out: a tool added to the
  // table shows up only when it is added here too.
  for (const ToolArchive* tool : {&table.llvm, &table.xz, &table.cmake, &table.ninja, &table.xwin}) {
    const bool marked = MarkerExists(tools / tool->folder / ".ok");
    Line(out, "  " + tool->folder + ": " + (marked ? "marker present" : "no marker"));
  }
  Line(out, std::string("  winsdk: ") + (MarkerExists(tools / "winsdk" / ".ok") ? "marker present" : "no marker"));
  const std::filesystem::path toolchain = ToolchainMarker(install);
  Line(out, "  " + PathToUtf8(toolchain.filename()) + ": " + (MarkerExists(toolchain) ? "present" : "missing"));
}

}  // namespace

std::string StepsText(const std::vector<StepStatus>& steps) {
  std::string out;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    Line(out, std::to_string(i + 1) + ". " + steps[i].title + ": " + StateText(steps[i]));
    // Three spaces set the detail under the title, past "N. ".
    if (!steps[i].detail.empty()) Line(out, "   " + steps[i].detail);
  }
  return out;
}

std::string SystemText(const SystemFacts& facts, const std::filesystem::path& install,
                       const std::filesystem::path& payload, const std::vector<std::string>& left_out) {
  std::string out;
  Line(out, std::string("Orvane ") + LauncherVersion);
  Line(out, "System: " + OrUnknown(facts.system));
  // A count of 0 stands for not known, here and for the memory below.
  Line(out, "Processor: " + OrUnknown(facts.processor) + ", " +
                (facts.hardware_threads == 0 ? std::string("unknown") : std::to_string(facts.hardware_threads)) +
                " hardware threads");
  Line(out, "Memory: " + (facts.memory_bytes == 0 ? std::string("unknown") : FormatGigabytes(facts.memory_bytes)));
  Line(out, "Install folder: " + PathToUtf8(install));
  Line(out, "Free space on the install folder's drive: " + FormatGigabytes(facts.install_free_bytes));
  AdapterLines(out, facts);
  // Unset is tested first, as only a set value may be dereferenced.
  Line(out, std::string("Microsoft Visual C++ runtime: ") + (!facts.vc_runtime   ? "not used on this system"
                                                             : *facts.vc_runtime ? "present"
                                                                                 : "missing"));
  ToolLines(out, install);
  Line(out, "Payload: " + PayloadVersion(payload) + " (" + PathToUtf8(payload) + ")");
  for (const std::string& name : left_out) {
    Line(out, "Left out: " + DisplayUtf8(name) + " (a zip cannot hold its name as it is)");
  }
  return out;
}

}  // namespace launcher
