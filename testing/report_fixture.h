// A player's machine as a problem report sees it: a profile folder with the install folder in it
// (its build log, install record, game session logs, and everything a report must leave out: the
// game's files, the build folder, the tools, a file of the player's), launcher.ini naming it, and
// a payload with its version. Every text names a path inside the profile folder.
#ifndef ORVANE_TESTING_REPORT_FIXTURE_H
#define ORVANE_TESTING_REPORT_FIXTURE_H

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "launcher/report/problem_report.h"
#include "testing/temp_dir.h"

namespace testing_support {

// The local time the test reports are made at: 2025-01-02 03:04:05 (a report file named
// "Orvane-report-20250102-030405.zip").
std::tm ReportTime();

struct ReportFixture {
  ReportFixture();

  // The report's environment over this fixture, with `facts` as the machine's.
  launcher::ReportEnvironment Environment(const launcher::SystemFacts& facts = {}) const;

  TempDir dir;
  std::filesystem::path profile;  // dir / "home"
  std::filesystem::path install;  // profile / "Games" / "Orvane"
  std::filesystem::path settings_file;
  std::filesystem::path payload;
  // The five session logs in logs/, oldest first; the last three are the newest (one of them with
  // an upper-case ".LOG"). Beside them, newer still, a picture and a folder named like a log.
  std::vector<std::string> session_logs;
};

}  // namespace testing_support

#endif
