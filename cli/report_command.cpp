// orvane-cli report --install DIR OUT.zip: the launcher's problem report of the install folder DIR
// without a window, for a player whose launcher does not start. No build runs in this process, so
// steps.txt lists the six rows as a build starts them.
#include <cstdio>
#include <optional>
#include <system_error>

#include "cli/commands.h"
#include "launcher/platform/utf8.h"
#include "launcher/report/problem_report.h"
#include "launcher/steps/step_index.h"

namespace cli {
namespace {

std::vector<launcher::StepStatus> RowsBeforeABuild() {
  std::vector<launcher::StepStatus> rows(launcher::kStepCount);
  for (std::size_t i = 0; i < rows.size(); ++i)
    rows[i].title = launcher::StepTitle(static_cast<launcher::StepIndex>(i));
  return rows;
}

}  // namespace

int RunReport(const Arguments& args) {
  if (args.size() != 3 || args[0] != "--install") return UsageError();
  const std::optional<std::filesystem::path> install = launcher::PathFromUtf8(args[1]);
  const std::optional<std::filesystem::path> out = launcher::PathFromUtf8(args[2]);
  if (!install || install->empty() || !out || out->empty()) return UsageError();
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::absolute(*install, error);  // as the launcher names it
  if (error || !std::filesystem::is_directory(folder, error)) {
    std::fprintf(stderr, "No install folder at %s\n", args[1].c_str());
    return 1;
  }
  const launcher::ReportEnvironment environment;
  const std::tm now = environment.local_time();
  const launcher::ReportOutcome outcome =
      launcher::WriteReport(launcher::ReportEntries(environment, folder, RowsBeforeABuild()), *out, now);
  if (!outcome.ok) {
    std::fprintf(stderr, "%s\n", outcome.message.c_str());
    return 1;
  }
  std::printf("%s\n", args[2].c_str());
  return 0;
}

}  // namespace cli
