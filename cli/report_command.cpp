// orvane-cli report --install DIR OUT.zip: the launcher's problem report of the install folder DIR
// without a window, for a player whose launcher does not start. No build runs in this process, so
// steps.txt lists the six rows as a build starts them.
#include <cstdio>
#include <optional>
#include <system_error>

#include "cli/commands.h"
#include "cli/output_file.h"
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

// Why the command line is not "--install DIR OUT.zip", or empty when it is.
std::string ProblemWith(const Arguments& args) {
  if (args.empty() || args[0] != "--install") return "the install folder comes first, as --install DIR";
  if (args.size() < 2) return "--install needs a path";
  if (args.size() < 3) return "OUT.zip is missing";
  if (args.size() > 3) return "one OUT.zip only; " + args[3] + " is one too many";
  const std::optional<std::filesystem::path> install = launcher::PathFromUtf8(args[1]);
  if (!install || install->empty()) return "the path after --install is empty or not valid UTF-8";
  return {};
}

}  // namespace

int RunReport(const Arguments& args) {
  const std::string problem = ProblemWith(args);
  if (!problem.empty()) return UsageError("report", problem);
  std::filesystem::path out;
  if (const int refused = CheckOutputFile("report", "OUT.zip", args[2], out)) return refused;
  const std::filesystem::path install = *launcher::PathFromUtf8(args[1]);
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::absolute(install, error);  // as the launcher names it
  if (error || !std::filesystem::is_directory(folder, error)) {
    std::fprintf(stderr, "No install folder at %s\n", args[1].c_str());
    return 1;
  }
  const launcher::ReportEnvironment environment;
  const std::tm now = environment.local_time();
  const launcher::ReportOutcome outcome =
      launcher::WriteReport(launcher::ReportEntries(environment, folder, RowsBeforeABuild()), out, now);
  if (!outcome.ok) {
    std::fprintf(stderr, "%s\n", outcome.message.c_str());
    return 1;
  }
  std::printf("%s\n", args[2].c_str());
  return 0;
}

}  // namespace cli
