// The problem report: one zip a player can attach to an issue. It holds the build log, launcher.ini,
// the install record, the newest three game session logs (as "logs/NAME"), steps.txt and
// system.txt (report_texts.h); each file cut to its last 4 MiB (file_tail.h), and in every one
// the player's profile folder written as %USERPROFILE% (profile_folder.h). Nothing else of the
// install folder goes in: not the game's files, not the build folder, no file of the player's.
#ifndef ORVANE_LAUNCHER_REPORT_PROBLEM_REPORT_H
#define ORVANE_LAUNCHER_REPORT_PROBLEM_REPORT_H

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "launcher/pipeline/step_status.h"
#include "launcher/report/local_time.h"
#include "launcher/report/system_facts.h"
#include "launcher/settings/folders.h"

namespace launcher {

// How many of the game's session logs a report carries.
inline constexpr std::size_t kReportGameLogs = 3;

// What a report reads besides the install folder and the build's rows. The defaults are the
// player's; tests give folders and facts of their own.
struct ReportEnvironment {
  std::filesystem::path settings_file = SettingsPath();
  std::filesystem::path payload = PayloadFolder();
  std::filesystem::path profile = ProfileFolder();  // hidden in every text
  std::function<SystemFacts(const std::filesystem::path& install)> facts = ReadSystemFacts;
  std::function<std::filesystem::path()> desktop = DesktopFolder;
  std::function<std::tm()> local_time = LocalTimeNow;
};

struct ReportEntry {
  std::string name;  // inside the zip, "/" between folders
  std::string bytes;
};

// The session logs in `logs` the report takes: regular files (no links) directly in it whose
// names end in ".log" in any letter case, the newest `count` by last write time, newest first
// (equal times: by name).
std::vector<std::filesystem::path> NewestGameLogs(const std::filesystem::path& logs, std::size_t count);

// The report's entries in order. A file that is missing or cannot be read is left out, and so is
// a session log whose name the zip cannot hold as it is (IsPortableEntryName), which system.txt
// then names.
std::vector<ReportEntry> ReportEntries(const ReportEnvironment& environment, const std::filesystem::path& install,
                                       const std::vector<StepStatus>& steps);

// "Orvane-report-" + YYYYMMDD-HHMMSS + ".zip".
std::string ReportFileName(const std::tm& local);

// Where the launcher puts the report: on the desktop, or in the install folder when there is no
// desktop folder.
std::filesystem::path ReportFileFor(const std::filesystem::path& desktop, const std::filesystem::path& install,
                                    const std::tm& local);

struct ReportOutcome {
  bool ok = false;
  std::string message;  // why the report could not be written, for the player
};

// Writes the zip through the destination writer: whole under a temporary name of its own beside
// `file` (another program may save a report to the same name at the same time), flushed, then
// renamed to `file` (replacing one of that name); nothing is left under either name when it fails.
ReportOutcome WriteReport(const std::vector<ReportEntry>& entries, const std::filesystem::path& file,
                          const std::tm& local);

}  // namespace launcher

#endif
