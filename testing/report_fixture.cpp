/*
 * Lays out the folders and files a problem report reads, then hands out a ReportEnvironment
 * pointing at them. The constructor writes the files and sets the times of the logs and the
 * picture, so that their order by age is fixed; Environment then fills in the paths, the given
 * machine facts and the fixed clock.
 */
#include "testing/report_fixture.h"

#include <chrono>

#include "launcher/platform/utf8.h"

namespace testing_support {
namespace {

void WrittenHoursAgo(const std::filesystem::path& path, int hours) {
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(hours));
}

}  // namespace

std::tm ReportTime() {
  std::tm local{};
  // tm counts years from 1900 and months from 0, so 2025 is stored as 125 and January as 0.
  local.tm_year = 2025 - 1900;
  local.tm_mon = 0;
  local.tm_mday = 2;
  local.tm_hour = 3;
  local.tm_min = 4;
  local.tm_sec = 5;
  local.tm_isdst = -1;  // as the system says for that day, for mktime
  return local;
}

// Members are initialised in the order the header declares them: install is built from profile,
// and profile from dir, so that order must stay.
ReportFixture::ReportFixture()
    : profile(dir / "home"),
      install(profile / "Games" / "Orvane"),
      settings_file(dir / "data" / "launcher.ini"),
      payload(dir / "payload"),
      session_logs{"rf2-20250101-100000-11.log", "rf2-20250102-100000-12.log", "rf2-20250103-100000-13.log",
                   "rf2-20250104-100000-14.LOG", "rf2-20250105-100000-15.log"} {
  const std::string install_text = launcher::PathToUtf8(install);
  WriteFile(install / "Orvane-build.log", "Orvane launcher build log\nInstall folder: " + install_text +
                                              "\nERROR: Building Orvane failed (see the log).\nStopped.\n");
  WriteFile(install / "Orvane-install.ini",
            "version=1.1.0\nlauncher=" + launcher::PathToUtf8(profile / "Apps" / "Orvane.exe") + "\n");
  WriteFile(settings_file, "install=" + install_text + "\nlicense=1\ncheck_updates=1\n");
  WriteFile(payload / "version.txt", "2.0.1\n");
  for (std::size_t i = 0; i < session_logs.size(); ++i) {
    const std::filesystem::path log = install / "logs" / session_logs[i];
    WriteFile(log, "Session " + std::to_string(i) + " in " + install_text + "\n");
    // The first log is set 10 hours back and the fifth 6, so the list runs from oldest to newest
    // whatever the speed of the writes.
    WrittenHoursAgo(log, static_cast<int>(10 - i));
  }
  WriteFile(install / "logs" / "screenshot.png", "not a log");
  // One hour old, so a choice by age alone would take this picture before the session logs.
  WrittenHoursAgo(install / "logs" / "screenshot.png", 1);
  std::filesystem::create_directories(install / "logs" / "crash.log");  // made now: the newest of all
  // What a report leaves out.
  WriteFile(install / "rf2.exe", "MZ");
  // Ends in .log but lies directly in the install folder, so the extension alone must not bring it
  // into a report.
  WriteFile(install / "my-notes.log", "the player's own file");
  WriteFile(install / "game" / "default.xex", "XEX2");
  // Has both the folder name and the extension of a session log, but sits under the game's files.
  WriteFile(install / "game" / "logs" / "old.log", "in the game's files");
  WriteFile(install / "build" / "CMakeFiles" / "CMakeOutput.log", "in the build folder");
  WriteFile(install / "build-tools" / "toolchain-v1.ok", "ok\n");
  WriteFile(install / "build-tools" / "ninja" / ".ok", "ok\n");
}

// Paths and facts are copied, also into the two lambdas, so the result holds no reference to the
// fixture object; the files it names are still the fixture's.
launcher::ReportEnvironment ReportFixture::Environment(const launcher::SystemFacts& facts) const {
  launcher::ReportEnvironment environment;
  environment.settings_file = settings_file;
  environment.payload = payload;
  environment.profile = profile;
  environment.facts = [facts](const std::filesystem::path&) { return facts; };
  // Just a path: the fixture does not create this folder.
  environment.desktop = [desktop = dir / "Desktop"] { return desktop; };
  environment.local_time = ReportTime;
  return environment;
}

}  // namespace testing_support
