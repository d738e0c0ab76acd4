/*
 * Checks the report against the folders a ReportFixture lays out, mostly by comparing entry names
 * and bytes exactly. The tests share one path: they change the fixture's files or the step rows,
 * call ReportEntries with the fixture's environment and look at the entries in memory. Only the
 * last test goes on to WriteReport and reads the zip back. Time, desktop and system facts come
 * from the environment, so the expected names and texts can be written out as constants.
 */
#include "launcher/report/problem_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "launcher/platform/text_line_end.h"
#include "launcher/platform/utf8.h"
#include "launcher/report/profile_folder.h"
#include "launcher/steps/step_index.h"
#include "launcher/version.h"
#include "testing/report_fixture.h"
#include "testing/zip_entries.h"

namespace launcher {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::Not;
using testing_support::ReadFile;
using testing_support::ReportFixture;
using testing_support::WriteFile;

std::vector<std::string> Names(const std::vector<ReportEntry>& entries) {
  std::vector<std::string> names;
  for (const ReportEntry& entry : entries) names.push_back(entry.name);
  return names;
}

// The result refers into `entries`, so the vector must outlive it. Where a temporary vector is
// passed, the callers copy `bytes` within the same expression. A missing entry throws, which fails
// the test with the name that was sought.
const ReportEntry& Entry(const std::vector<ReportEntry>& entries, const std::string& name) {
  for (const ReportEntry& entry : entries) {
    if (entry.name == name) return entry;
  }
  throw std::runtime_error("no entry " + name);
}

// Rows as they stand before a build: each has its title and otherwise the defaults, which
// steps.txt shows as "Pending".
std::vector<StepStatus> Rows() {
  std::vector<StepStatus> rows(kStepCount);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].title = StepTitle(static_cast<StepIndex>(i));
  return rows;
}

TEST(ProblemReport, TakesTheLogsRecordsAndItsTextsAndNothingElse) {
  const ReportFixture fixture;
  const std::vector<ReportEntry> entries = ReportEntries(fixture.Environment(), fixture.install, Rows());
  // The newest three session logs, newest first, whatever the letter case of ".log"; not the newer
  // picture or folder, nor a log anywhere else in the install folder.
  EXPECT_THAT(Names(entries), ElementsAre("Orvane-build.log", "launcher.ini", "Orvane-install.ini",
                                          "logs/" + fixture.session_logs[4], "logs/" + fixture.session_logs[3],
                                          "logs/" + fixture.session_logs[2], "steps.txt", "system.txt"));
  // Joined as a path so that the separators are the platform's own, as in the text left after the
  // profile part is replaced.
  const std::string hidden_install = PathToUtf8(std::filesystem::path(kProfilePlaceholder) / "Games" / "Orvane");
  EXPECT_EQ(Entry(entries, "logs/" + fixture.session_logs[4]).bytes, "Session 4 in " + hidden_install + "\n");
  EXPECT_EQ(Entry(entries, "launcher.ini").bytes, "install=" + hidden_install + "\nlicense=1\ncheck_updates=1\n");
}

TEST(ProblemReport, MissingFilesAreLeftOut) {
  const ReportFixture fixture;
  std::filesystem::remove(fixture.install / "Orvane-install.ini");
  std::filesystem::remove(fixture.settings_file);
  // With the whole folder gone, NewestGameLogs cannot open its directory and has to return an
  // empty list rather than fail the report.
  std::filesystem::remove_all(fixture.install / "logs");
  const std::vector<ReportEntry> entries = ReportEntries(fixture.Environment(), fixture.install, Rows());
  EXPECT_THAT(Names(entries), ElementsAre("Orvane-build.log", "steps.txt", "system.txt"));
}

TEST(ProblemReport, EveryTextNamesTheProfileFolderAsUserProfile) {
  const ReportFixture fixture;
  std::vector<StepStatus> rows = Rows();
  rows[kGameStep].state = StepState::Failed;
  // Puts a profile path into steps.txt, which would otherwise have none to hide.
  rows[kGameStep].detail = "Cannot read " + PathToUtf8(fixture.profile / "rf2.iso") + ".";
  const std::vector<ReportEntry> entries = ReportEntries(fixture.Environment(), fixture.install, rows);
  const std::string profile = PathToUtf8(fixture.profile);
  for (const ReportEntry& entry : entries) {
    EXPECT_THAT(entry.bytes, Not(HasSubstr(profile))) << entry.name;
    // Finding the placeholder proves that the entry did hold a profile path; without this check, a
    // text that never named the folder would pass the one above.
    EXPECT_THAT(entry.bytes, HasSubstr(kProfilePlaceholder)) << entry.name;
  }
}

TEST(ProblemReport, EachLogIsCutToItsLastFourMebibytes) {
  constexpr std::size_t kFourMebibytes = 4'194'304;
  const ReportFixture fixture;
  std::string log;
  // Grows the log more than 100,000 bytes past the limit, so a cut is certain. The numbered lines
  // differ from one another and are at most 25 bytes long, which makes the 100 bytes of slack
  // below ample for a partial first line that is dropped.
  for (int i = 0; log.size() <= kFourMebibytes + 100000; ++i) log += "[" + std::to_string(i) + "/90000] Compiling\n";
  // The search starts at size - 2 to step over the log's final line end; it finds the one before
  // it, and the text after that is the last line with its own line end.
  const std::string last_line = log.substr(log.rfind('\n', log.size() - 2) + 1);
  // A compiler's one line of 5 MiB: its last 4 MiB hold a single line end, and are kept as cut.
  const std::string one_line = std::string(5 << 20, 'x') + "\n";
  WriteFile(fixture.install / "Orvane-build.log", log);
  WriteFile(fixture.install / "logs" / fixture.session_logs[4], log);
  WriteFile(fixture.install / "logs" / fixture.session_logs[3], one_line);
  const std::vector<ReportEntry> entries = ReportEntries(fixture.Environment(), fixture.install, Rows());
  for (const std::string& name : {std::string("Orvane-build.log"), "logs/" + fixture.session_logs[4]}) {
    const std::string& kept = Entry(entries, name).bytes;
    EXPECT_LE(kept.size(), kFourMebibytes) << name;
    EXPECT_GT(kept.size(), kFourMebibytes - 100) << name;
    EXPECT_EQ(kept.front(), '[') << name << ": does not start at a line";
    // Being a suffix of the log shows that the cut took bytes from the front only and changed
    // nothing in the rest.
    EXPECT_TRUE(log.ends_with(kept)) << name;
    EXPECT_TRUE(kept.ends_with(last_line)) << name;
  }
  // The line is 5,242,881 bytes with its line end, so the kept part starts at 1,048,577: 4,194,303
  // times "x" and the line end. Moving on to the next line start would leave nothing. Comparing
  // inside EXPECT_TRUE keeps a failure from printing both strings, as EXPECT_EQ would.
  EXPECT_TRUE(Entry(entries, "logs/" + fixture.session_logs[3]).bytes ==
              one_line.substr(one_line.size() - kFourMebibytes));
}

TEST(ProblemReport, StepsTextSaysWhatTheBuildScreenShows) {
  std::vector<StepStatus> rows = Rows();
  // The four rows set here cover the states besides Pending, which the last two rows keep. A
  // skipped step reads "Already done", and only a running one shows its progress, 0.42 as 42%.
  rows[kToolchainStep] = {"Download the build tools", StepState::Skipped, "Already downloaded.", 1};
  rows[kGameStep] = {"Extract the game", StepState::Done, "", 1};
  rows[kTitleUpdateStep] = {"Apply Title Update #2", StepState::Running, "Reading the package", 0.42f};
  rows[kDlcStep] = {"Add downloadable content", StepState::Failed, "The DLC folder is gone.", 0};
  const ReportFixture fixture;
  const std::string steps = Entry(ReportEntries(fixture.Environment(), fixture.install, rows), "steps.txt").bytes;
  const std::string end = kTextLineEnd;
  // A detail goes on a line of its own, indented by three spaces; the finished step has an empty
  // detail and gets no such line.
  EXPECT_EQ(steps, "1. Download the build tools: Already done" + end + "   Already downloaded." + end +
                       "2. Extract the game: Done" + end +                                               //
                       "3. Apply Title Update #2: Running 42%" + end + "   Reading the package" + end +  //
                       "4. Add downloadable content: Failed" + end + "   The DLC folder is gone." + end +
                       "5. Recompile and build Orvane: Pending" + end + "6. Finish the install: Pending" + end);
}

TEST(ProblemReport, SystemTextNamesTheMachineTheToolsAndThePayload) {
  const ReportFixture fixture;
  SystemFacts facts;
  facts.system = "Windows 10.0 build 19045.3803 (Windows 10 Pro 22H2)";
  facts.processor = "AMD Ryzen 7 5800X 8-Core Processor";
  facts.hardware_threads = 16;
  // This is 32 GiB, but the text counts in decimal units: 34,359,738,368 / 10^9 gives "34.4 GB".
  facts.memory_bytes = 34'359'738'368;
  facts.install_free_bytes = 120'500'000'000;
  // The second adapter has no driver version, which has to read "driver unknown" instead of
  // leaving a gap.
  facts.adapters = {{"NVIDIA GeForce RTX 3070", "31.0.15.3598"}, {"Microsoft Basic Render Driver", ""}};
  facts.vc_runtime = false;
  const auto system_text = [&](const SystemFacts& with) {
    return Entry(ReportEntries(fixture.Environment(with), fixture.install, Rows()), "system.txt").bytes;
  };
  const std::string end = kTextLineEnd;
  // The line end put in front lets the very first line match too, since each expected line is
  // sought with a line end on both sides and so must be a whole line.
  const std::string full = end + system_text(facts);
  for (const std::string& line : {
           std::string("Orvane ") + LauncherVersion,
           std::string("System: Windows 10.0 build 19045.3803 (Windows 10 Pro 22H2)"),
           std::string("Processor: AMD Ryzen 7 5800X 8-Core Processor, 16 hardware threads"),
           std::string("Memory: 34.4 GB"),
           "Install folder: " + PathToUtf8(std::filesystem::path(kProfilePlaceholder) / "Games" / "Orvane"),
           std::string("Free space on the install folder's drive: 120.5 GB"),
           std::string("Display adapter: NVIDIA GeForce RTX 3070, driver 31.0.15.3598"),
           std::string("Display adapter: Microsoft Basic Render Driver, driver unknown"),
           std::string("Microsoft Visual C++ runtime: missing"),
           std::string("  ninja: marker present"),
           std::string("  clang+llvm-19.1.5-x86_64-pc-windows-msvc: no marker"),
           std::string("  winsdk: no marker"),
           std::string("  toolchain-v1.ok: present"),
           "Payload: 2.0.1 (" + PathToUtf8(fixture.payload) + ")",
       }) {
    EXPECT_THAT(full, HasSubstr(end + line + end)) << line;
  }
  std::filesystem::remove(fixture.payload / "version.txt");
  // Default facts stand for a system that could tell nothing: unset values read as unknown, and an
  // unset runtime flag as "not used on this system", unlike the false above, which reads
  // "missing".
  const std::string unknown = system_text({});
  for (const char* line : {
           "System: unknown",
           "Processor: unknown, unknown hardware threads",
           "Memory: unknown",
           "Display adapters: could not be listed",
           "Microsoft Visual C++ runtime: not used on this system",
           "Payload: unknown (no version.txt)",
       }) {
    EXPECT_THAT(unknown, HasSubstr(end + line)) << line;
  }
  SystemFacts no_adapters;
  // An adapter list that is set but empty means the listing worked and found none; the unset list
  // above means it could not be made.
  no_adapters.adapters.emplace();
  EXPECT_THAT(system_text(no_adapters), HasSubstr(end + "Display adapters: none found" + end));
}

TEST(ProblemReport, TheZipIsWrittenWholeUnderItsNameOrNotAtAll) {
  const ReportFixture fixture;
  const ReportEnvironment environment = fixture.Environment();
  const std::vector<ReportEntry> entries = ReportEntries(environment, fixture.install, Rows());
  const std::filesystem::path file = ReportFileFor(environment.desktop(), fixture.install, environment.local_time());
  EXPECT_EQ(file, fixture.dir / "Desktop" / "Orvane-report-20250102-030405.zip");
  // An empty desktop path makes the install folder the destination, under the same file name.
  EXPECT_EQ(ReportFileFor({}, fixture.install, environment.local_time()),
            fixture.install / "Orvane-report-20250102-030405.zip");

  ASSERT_TRUE(WriteReport(entries, file, environment.local_time()).ok);
  std::string problem;
  const std::optional<std::vector<testing_support::ZipEntry>> read = testing_support::ReadZipEntries(file, problem);
  ASSERT_TRUE(read) << problem;
  // Must stop the test on a mismatch, because the loop below indexes both lists by the same
  // position. That also pins the order of the entries in the zip.
  ASSERT_EQ(read->size(), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ((*read)[i].name, entries[i].name);
    EXPECT_TRUE((*read)[i].bytes == entries[i].bytes) << entries[i].name;
  }
  std::vector<std::string> on_desktop;
  for (const auto& item : std::filesystem::directory_iterator(file.parent_path())) {
    on_desktop.push_back(PathToUtf8(item.path().filename()));
  }
  EXPECT_THAT(on_desktop, ElementsAre("Orvane-report-20250102-030405.zip"));  // no temporary file left

  // A desktop that cannot hold files: the player reads why, and nothing is left behind.
  WriteFile(fixture.dir / "Blocked", "a file where the folder should be");
  const std::filesystem::path blocked = fixture.dir / "Blocked" / "Orvane-report-20250102-030405.zip";
  // The parent of this path is a regular file, so no temporary file can be created in it and
  // WriteReport fails before it compresses anything.
  const ReportOutcome outcome = WriteReport(entries, blocked, environment.local_time());
  EXPECT_FALSE(outcome.ok);
  // Only the fixed beginning is compared; the reason after the colon comes from the failed write
  // status.
  EXPECT_THAT(outcome.message,
              testing::StartsWith("The problem report could not be saved to " + PathToUtf8(blocked) + ": "));
  // The file in the way must keep its content: a failed report may not replace it with a folder.
  EXPECT_EQ(ReadFile(fixture.dir / "Blocked"), "a file where the folder should be");
}

}  // namespace
}  // namespace launcher
