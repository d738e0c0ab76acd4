/*
 * Gathers a report in memory as named byte strings, then streams them into one zip. ReportEntries
 * reads the tail of each file, hides the profile folder in it and appends two generated texts;
 * WriteReport compresses what it is given through a DestinationWriter. The two share no state: the
 * caller passes the entries on, with one local time for both the file name and the zip's
 * timestamps. Files that cannot be read are dropped while gathering, whereas a failure to write
 * comes back as a message.
 */
#include "launcher/report/problem_report.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <system_error>

#include "launcher/content/text_compare.h"
#include "launcher/platform/destination_writer.h"
#include "launcher/platform/file_kind.h"
#include "launcher/platform/utf8.h"
#include "launcher/report/file_tail.h"
#include "launcher/report/profile_folder.h"
#include "launcher/report/report_texts.h"
#include "launcher/report/report_zip_writer.h"
#include "launcher/settings/install_folder_names.h"

namespace launcher {
namespace {

constexpr char kLogsFolder[] = "logs";

bool IsLogName(const std::filesystem::path& name) {
  const std::string text = PathToUtf8(name);
  // The size test keeps the subtraction from wrapping and asks for something before the extension:
  // "a.log" passes, a file named just ".log" does not.
  return text.size() > 4 && EqualsIgnoringCase(std::string_view(text).substr(text.size() - 4), ".log");
}

struct LogFile {
  std::filesystem::path path;
  std::filesystem::file_time_type written;
};

ReportOutcome Failed(const std::filesystem::path& file, const std::string& reason) {
  return {false, "The problem report could not be saved to " + PathToUtf8(file) + ": " + reason};
}

}  // namespace

std::vector<std::filesystem::path> NewestGameLogs(const std::filesystem::path& logs, std::size_t count) {
  std::vector<LogFile> found;
  std::error_code error;
  // A folder that cannot be opened sets `error` at once and gives an empty list; an error midway
  // ends the scan but keeps the logs found so far.
  for (std::filesystem::directory_iterator it(logs, error), end; !error && it != end; it.increment(error)) {
    const std::filesystem::path& path = it->path();
    if (!IsLogName(path.filename()) || KindOf(path) != FileKind::RegularFile) continue;
    // Kept apart from `error`, so that a log whose time cannot be read is skipped alone instead of
    // ending the scan.
    std::error_code time_error;
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, time_error);
    if (!time_error) found.push_back({path, written});
  }
  // Names within one folder differ, so the tie-break makes the order, and with it the choice of
  // logs, independent of how the directory is listed.
  std::sort(found.begin(), found.end(), [](const LogFile& a, const LogFile& b) {
    return a.written != b.written ? a.written > b.written : a.path.filename() < b.path.filename();
  });
  std::vector<std::filesystem::path> newest;
  for (std::size_t i = 0; i < found.size() && i < count; ++i) newest.push_back(found[i].path);
  return newest;
}

std::vector<ReportEntry> ReportEntries(const ReportEnvironment& environment, const std::filesystem::path& install,
                                       const std::vector<StepStatus>& steps) {
  const ProfileFolderRule rule = ProfileRuleFor(environment.profile);
  std::vector<ReportEntry> entries;
  const auto add_file = [&](const std::string& name, const std::filesystem::path& file) {
    if (const std::optional<std::string> text = ReadFileTail(file)) {
      // The placeholder can be longer than the folder it stands for, so the cut is made again.
      entries.push_back({name, KeepTail(HideProfileFolder(*text, rule))});
    }
  };
  add_file(kBuildLogName, install / kBuildLogName);
  add_file(kSettingsFileName, environment.settings_file);
  add_file(kInstallRecordName, install / kInstallRecordName);
  // A session log's name is whatever the file system holds: one a zip cannot carry as it is
  // (bytes that are not UTF-8, a backslash) would break the reading of the whole report.
  std::vector<std::string> left_out;
  // The count applies before the name check, so a left-out log still uses up a place: with two
  // unportable names among the newest three, one log goes in.
  for (const std::filesystem::path& log : NewestGameLogs(install / kLogsFolder, kReportGameLogs)) {
    const std::string name = std::string(kLogsFolder) + "/" + PathToUtf8(log.filename());
    if (IsPortableEntryName(name)) {
      add_file(name, log);
    } else {
      left_out.push_back(name);
    }
  }
  entries.push_back({"steps.txt", HideProfileFolder(StepsText(steps), rule)});
  const SystemFacts facts = environment.facts(install);
  // Built last because `left_out` is complete only after the loop over the logs.
  entries.push_back({"system.txt", HideProfileFolder(SystemText(facts, install, environment.payload, left_out), rule)});
  return entries;
}

std::string ReportFileName(const std::tm& local) {
  char name[64];
  std::snprintf(name, sizeof(name), "Orvane-report-%04d%02d%02d-%02d%02d%02d.zip", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return name;
}

std::filesystem::path ReportFileFor(const std::filesystem::path& desktop, const std::filesystem::path& install,
                                    const std::tm& local) {
  return (desktop.empty() ? install : desktop) / ReportFileName(local);
}

ReportOutcome WriteReport(const std::vector<ReportEntry>& entries, const std::filesystem::path& file,
                          const std::tm& local) {
  // A bare file name has an empty parent path, which stands for the current folder here.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  DestinationWriter writer(folder);
  DestinationFile out;
  // Its own temporary file: two reports to one name at once (two orvane-cli runs) must not write
  // into each other's.
  WriteStatus status = writer.Create(file.filename(), out, TemporaryFile::Own);
  if (!status.ok()) return Failed(file, FailureReason(status));
  ReportZipWriter zip(
      [&](std::string_view bytes) {
        status = out.Write(bytes.data(), bytes.size());
        return status.ok();
      },
      ToDosTime(local));
  bool written = true;
  // After the first failure no further entry is added, so `status` still holds the write error
  // that caused it.
  for (const ReportEntry& entry : entries) written = written && zip.Add(entry.name, entry.bytes);
  if (!written || !zip.Finish()) {
    // The callback stores each write's result in `status`; if that is still ok, the failure came
    // from the zip writer itself.
    return Failed(file, status.ok() ? std::string("its files could not be compressed") : FailureReason(status));
  }
  status = out.Commit();
  if (!status.ok()) return Failed(file, FailureReason(status));
  return {true, {}};
}

}  // namespace launcher
