// The toolchain step against fake services: a download that serves the test's own archives, a
// tar and an xwin that write what the real ones would, and the step's free space and environment
// as the test sets them. The real tools and archives are run by the end-to-end builds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <system_error>

#include "launcher/pipeline/pipeline.h"
#include "launcher/platform/path_list.h"
#include "launcher/platform/utf8.h"
#include "launcher/platform/wide_path.h"
#include "launcher/settings/folders.h"
#include "launcher/steps/all_steps.h"
#include "launcher/tools/sha256.h"
#include "testing/fake_step_services.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using testing_support::FakeStepServices;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

ToolArchive Row(const std::string& label, const std::string& file, const std::string& folder) {
  const std::string content = "archive of " + label;
  return {label, "http://127.0.0.1:1/tools/" + file,
          Sha256Hex(content.data(), static_cast<std::uint32_t>(content.size())), folder};
}

std::string Content(const ToolArchive& tool) { return "archive of " + tool.label; }

// A symbolic link, where the platform lets a test make one (Wine 8 reports success but makes none).
bool MakeLink(const std::filesystem::path& target, const std::filesystem::path& link) {
  std::error_code error;
  std::filesystem::create_directories(link.parent_path(), error);
  std::filesystem::create_symlink(target, link, error);
  return !error && std::filesystem::is_symlink(link);
}

struct ToolRun {
  std::wstring command;
  std::filesystem::path working_dir;
  std::vector<std::wstring> environment;
};

class ToolchainStepTest : public ::testing::Test {
 protected:
  ToolchainStepTest() : pipeline_(StepTable{}) {
    tools_.llvm = Row("LLVM", "clang%2Bllvm.tar.xz", "clang+llvm-19.1.5-x86_64-pc-windows-msvc");
    tools_.xz = Row("xz", "xz.zip", "xz");
    tools_.cmake = Row("CMake", "cmake.zip", "cmake-4.4.5-windows-x86_64");
    tools_.ninja = Row("Ninja", "ninja-win.zip", "ninja");
    tools_.xwin = Row("xwin", "xwin.tar.gz", "xwin-0.10.0-x86_64-pc-windows-msvc");
    request_.install_dir = temp_ / "install";
    WriteFile(temp_ / "tar.exe", "stand-in");
  }

  StepServices Services() {
    StepServices services = fake_.Services();
    services.tools = tools_;
    services.tar = temp_ / "tar.exe";
    services.download = [this](const std::string& url, const std::filesystem::path& dest, const ProgressFn& progress,
                               const CancelFn&, const ResumeFn& resume, std::string& error) {
      std::lock_guard<std::mutex> guard(lock_);
      downloads_.push_back(url);
      const auto served = served_.find(url);
      if (served == served_.end()) {
        error = "Download failed (HTTP 404): " + url;
        return false;
      }
      if (!resume) {
        error = "not asked to continue";
        return false;
      }
      if (const auto at = resume_at_.find(url); at != resume_at_.end()) resume(at->second);
      progress(served->second.size() / 2, served->second.size());
      WriteFile(dest, served->second);
      progress(served->second.size(), served->second.size());
      return true;
    };
    services.run_process = [this](const std::wstring& command, const std::filesystem::path& working,
                                  const std::vector<std::wstring>& environment, const LogLineFn& on_line,
                                  const CancelFn&) {
      {
        std::lock_guard<std::mutex> guard(lock_);
        runs_.push_back({command, working, environment});
      }
      return Simulate(command, on_line);
    };
    services.unpack_archive = [this](const std::filesystem::path& archive, DestinationWriter& writer,
                                     const UnpackOptions& options) {
      unpacks_.push_back({archive.filename(), writer.root(), options.top_folder});
      if (!unpack_result_.ok()) return unpack_result_;
      options.progress(50, 100);
      EXPECT_TRUE(writer.WriteWholeFile("program", "x").ok());
      return UnpackResult{};
    };
    return services;
  }

  void ServeAll() {
    for (const ToolArchive* tool : {&tools_.llvm, &tools_.xz, &tools_.cmake, &tools_.ninja, &tools_.xwin}) {
      served_[tool->url] = Content(*tool);
    }
  }

  bool RunStep() { return ToolchainStep(request_, pipeline_, Services()); }

  // One row change as the build screen sees it.
  struct RowSeen {
    std::string detail;
    float progress;
    WorkAmount work;
  };

  // Every change of the row while `run` runs.
  std::vector<RowSeen> RecordingTheRow(const std::function<void()>& run) {
    class Recorder : public PipelineObserver {
     public:
      explicit Recorder(std::vector<RowSeen>& rows) : rows_(rows) {}
      void RowChanged(std::size_t, const StepStatus& row) override {
        rows_.push_back({row.detail, row.progress, row.work});
      }
      void LineLogged(const std::string&) override {}

     private:
      std::vector<RowSeen>& rows_;
    };
    std::vector<RowSeen> rows;
    Recorder recorder(rows);
    pipeline_.SetObserver(&recorder);
    run();
    pipeline_.SetObserver(nullptr);
    return rows;
  }

  // Runs the step with CMake served as 3 MB (so its download reports a half-way point) and
  // returns every change of the row.
  std::vector<RowSeen> RunWithA3MbCmakeRecordingTheRow() {
    tools_.cmake.label = "CMake 4.4.5";
    served_[tools_.cmake.url] = std::string(3'000'000, 'c');
    tools_.cmake.sha256 = Sha256Hex(served_[tools_.cmake.url].data(), 3'000'000);
    return RecordingTheRow([&] { EXPECT_TRUE(RunStep()); });
  }

  static std::vector<RowSeen>::const_iterator HalfOfCmake(const std::vector<RowSeen>& rows) {
    return std::find_if(rows.begin(), rows.end(),
                        [](const RowSeen& row) { return row.detail == "Downloading CMake 4.4.5: 2 / 3 MB"; });
  }

  StepStatus Row0() { return pipeline_.CopySteps()[kToolchainStep]; }
  std::vector<std::string> Log() { return pipeline_.CopyLogTail(1000); }
  std::filesystem::path Tools() const { return ToolsFolder(request_.install_dir); }
  void MarkInstalled(const ToolArchive& tool) { WriteFile(Tools() / tool.folder / ".ok", "ok\n"); }

  std::vector<std::wstring> Commands() {
    std::vector<std::wstring> commands;
    for (const ToolRun& run : runs_) commands.push_back(run.command);
    return commands;
  }

  TempDir temp_;
  FakeStepServices fake_;
  ToolTable tools_;
  BuildRequest request_;
  Pipeline pipeline_;  // the reporter; it never starts a run here
  std::map<std::string, std::string> served_;
  std::vector<std::string> downloads_;
  std::map<std::string, std::uint64_t> resume_at_;  // the byte the fake download of an address continues at
  std::vector<ToolRun> runs_;
  // The unpacks in process: the archive's name, the writer's root and the top folder.
  struct Unpack {
    std::filesystem::path archive;
    std::filesystem::path root;
    std::string top_folder;
    bool operator==(const Unpack&) const = default;
  };
  std::vector<Unpack> unpacks_;
  UnpackResult unpack_result_;
  std::mutex lock_;
  bool tar_has_xz_ = true;
  bool xz_archive_holds_xz_exe_ = true;
  int tar_result_ = 0;
  // What else an archive brings, made in the unpacked tool's folder after its program.
  std::function<void(const ToolArchive& tool, const std::filesystem::path& root)> also_unpacked_;
  int xwin_result_ = 0;

 private:
  // What tar and xwin would leave on disk.
  int Simulate(const std::wstring& command, const LogLineFn& on_line) {
    if (command.find(L"--version") != std::wstring::npos) {
      on_line(tar_has_xz_ ? "bsdtar 3.7.2 - libarchive 3.7.2 zlib/1.2.13 liblzma/5.4.1" : "bsdtar 3.5.2 - libarchive");
      return 0;
    }
    if (command.find(L"splat") != std::wstring::npos) {
      if (xwin_result_ != 0) {
        WriteFile(Tools() / "winsdk" / "partial", "x");
        return xwin_result_;
      }
      WriteFile(Tools() / "winsdk" / "VC" / "Tools" / "MSVC" / "14.44" / "include" / "x.h", "x");
      WriteFile(Tools() / "xwin-cache" / "dl", "x");
      return 0;
    }
    if (tar_result_ != 0) return tar_result_;
    const std::size_t to = command.rfind(L" -C \"");
    const std::filesystem::path destination = PathFromWide(command.substr(to + 5, command.size() - to - 6));
    for (const ToolArchive* tool : {&tools_.llvm, &tools_.xz, &tools_.cmake, &tools_.ninja, &tools_.xwin}) {
      if (command.find(PathToWide(ArchiveFileName(*tool))) == std::wstring::npos) continue;
      const bool flat = tool == &tools_.xz || tool == &tools_.ninja;
      const std::filesystem::path root = flat ? destination : destination / tool->folder;
      const char* xz_program = xz_archive_holds_xz_exe_ ? "bin_x86-64/xz.exe" : "bin_x86-64/xzdec.exe";
      WriteFile(root / (tool == &tools_.xz ? xz_program : "program"), "x");
      if (also_unpacked_) also_unpacked_(*tool, root);
    }
    return 0;
  }
};

TEST_F(ToolchainStepTest, AFinishedToolchainIsNotLookedAtAgain) {
  WriteFile(Tools() / "toolchain-v1.ok", "ok\n");
  EXPECT_TRUE(RunStep());
  EXPECT_EQ(Row0().state, StepState::Skipped);
  EXPECT_EQ(Row0().detail, "Already downloaded.");
  EXPECT_TRUE(runs_.empty());
  EXPECT_TRUE(downloads_.empty());
}

TEST_F(ToolchainStepTest, TooLittleSpaceFailsBeforeAnyDownload) {
  fake_.free_bytes = 6'900'000'000;
  EXPECT_FALSE(RunStep());
  EXPECT_EQ(Row0().state, StepState::Failed);
  EXPECT_EQ(Row0().detail, "Not enough free space on the drive with " + PathToUtf8(Tools()) +
                               ": the build tools need about 7.0 GB (6.9 GB free).");
  EXPECT_TRUE(downloads_.empty());
  EXPECT_TRUE(runs_.empty());
}

// Wine and Proton have no tar.exe: the launcher unpacks every archive itself, each into its tool's
// folder (what lies in the archive's top folder, or the whole of a flat one), and decompresses
// .tar.xz itself, so xz is never fetched, not even when forced. Only xwin runs.
TEST_F(ToolchainStepTest, WithoutATarEveryArchiveIsUnpackedInProcessAndXzIsNeverFetched) {
  ServeAll();
  std::filesystem::remove(temp_ / "tar.exe");
  fake_.environment = {L"ORVANE_FORCE_XZ=1"};
  tools_.cmake.label = "CMake 4.4.5";
  const std::vector<RowSeen> rows = RecordingTheRow([&] { EXPECT_TRUE(RunStep()) << Row0().detail; });

  EXPECT_EQ(downloads_,
            (std::vector<std::string>{tools_.llvm.url, tools_.cmake.url, tools_.ninja.url, tools_.xwin.url}));
  EXPECT_EQ(unpacks_, (std::vector<Unpack>{
                          {"clang%2Bllvm.tar.xz", Tools() / tools_.llvm.folder, tools_.llvm.folder},
                          {"cmake.zip", Tools() / tools_.cmake.folder, tools_.cmake.folder},
                          {"ninja-win.zip", Tools() / "ninja", ""},
                          {"xwin.tar.gz", Tools() / tools_.xwin.folder, tools_.xwin.folder},
                      }));
  ASSERT_EQ(runs_.size(), 1u);  // no probe, no tar: xwin
  EXPECT_THAT(runs_[0].command, HasSubstr(L"splat"));
  EXPECT_EQ(ReadFile(Tools() / "ninja" / "program"), "x");
  EXPECT_TRUE(std::filesystem::exists(Tools() / tools_.llvm.folder / ".ok"));
  EXPECT_FALSE(std::filesystem::exists(Tools() / "xz"));
  EXPECT_TRUE(std::filesystem::exists(Tools() / "toolchain-v1.ok"));
  EXPECT_THAT(Log(), testing::Contains("This Windows has no tar.exe (" + PathToUtf8(temp_ / "tar.exe") +
                                       "), so Orvane unpacks the build tools itself."));
  // The unpack shows how much of the archive it has read, in bytes for the time left.
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const RowSeen& row) {
    return row.detail == "Unpacking CMake 4.4.5..." && row.progress == 0.5f &&
           row.work == WorkAmount{WorkUnit::Bytes, 50, 100};
  }));
}

TEST_F(ToolchainStepTest, AFailedUnpackInProcessLogsWhyAndKeepsItsArchive) {
  ServeAll();
  std::filesystem::remove(temp_ / "tar.exe");
  unpack_result_ = {UnpackFailure::LeadsOutside, "The archive clang%2Bllvm.tar.xz has an entry (\"../x\") ..."};
  EXPECT_FALSE(RunStep());
  EXPECT_EQ(Row0().detail,
            "Unpacking LLVM failed (see the log). Check that the drive has free space and that antivirus software "
            "isn't blocking the launcher, then press Build again.");
  EXPECT_THAT(Log(), testing::Contains(unpack_result_.reason));
  EXPECT_TRUE(std::filesystem::exists(Tools() / "downloads" / ArchiveFileName(tools_.llvm)));
  EXPECT_FALSE(std::filesystem::exists(Tools() / tools_.llvm.folder / ".ok"));
}

TEST_F(ToolchainStepTest, AFirstRunFetchesUnpacksAndMarksEveryToolThenRunsXwin) {
  ServeAll();
  EXPECT_TRUE(RunStep());
  EXPECT_EQ(Row0().state, StepState::Done);
  EXPECT_EQ(downloads_,
            (std::vector<std::string>{tools_.llvm.url, tools_.cmake.url, tools_.ninja.url, tools_.xwin.url}));
  for (const ToolArchive* tool : {&tools_.llvm, &tools_.cmake, &tools_.ninja, &tools_.xwin}) {
    EXPECT_EQ(ReadFile(Tools() / tool->folder / ".ok").substr(0, 2), "ok") << tool->label;
    EXPECT_FALSE(std::filesystem::exists(Tools() / "downloads" / ArchiveFileName(*tool))) << tool->label;
  }
  EXPECT_TRUE(std::filesystem::exists(Tools() / "ninja" / "program"));  // no top folder: into its own
  EXPECT_TRUE(std::filesystem::exists(Tools() / "winsdk" / ".ok"));
  EXPECT_FALSE(std::filesystem::exists(Tools() / "xwin-cache"));
  EXPECT_TRUE(std::filesystem::exists(Tools() / "toolchain-v1.ok"));

  const std::wstring tar = L"\"" + PathToWide(temp_ / "tar.exe") + L"\"";
  ASSERT_EQ(runs_.size(), 6u);  // the probe, four unpacks, xwin
  EXPECT_EQ(runs_[0].command, tar + L" --version");
  EXPECT_EQ(runs_[1].command, tar + L" -xf \"" + PathToWide(Tools() / "downloads" / "clang%2Bllvm.tar.xz") +
                                  L"\" -C \"" + PathToWide(Tools()) + L"\"");
  EXPECT_EQ(runs_[1].working_dir, Tools());
  EXPECT_TRUE(runs_[1].environment.empty());  // inherited
  EXPECT_EQ(runs_[3].command, tar + L" -xf \"" + PathToWide(Tools() / "downloads" / "ninja-win.zip") + L"\" -C \"" +
                                  PathToWide(Tools() / "ninja") + L"\"");
  EXPECT_EQ(runs_[5].command,
            L"\"" + PathToWide(Tools() / tools_.xwin.folder / "xwin.exe") + L"\" --accept-license --arch x86_64 " +
                L"--cache-dir \"" + PathToWide(Tools() / "xwin-cache") +
                L"\" splat --use-winsysroot-style --preserve-ms-arch-notation --disable-symlinks --output \"" +
                PathToWide(Tools() / "winsdk") + L"\"");
  EXPECT_EQ(runs_[5].working_dir, Tools());
  const std::vector<std::string> log = Log();
  EXPECT_THAT(log, testing::Contains("Downloading LLVM"));
  EXPECT_THAT(log, testing::Contains("Unpacking Ninja"));
  EXPECT_THAT(log, testing::Contains("Running xwin"));
}

TEST_F(ToolchainStepTest, ATarWithoutXzGetsXzFirstAndTheLlvmUnpackFindsIt) {
  ServeAll();
  tar_has_xz_ = false;
  fake_.environment = {L"HOME=/home/player", L"Path=/opt/bin"};
  EXPECT_TRUE(RunStep());
  EXPECT_EQ(downloads_.front(), tools_.xz.url);
  EXPECT_EQ(downloads_.size(), 5u);
  EXPECT_THAT(Log(), testing::Contains("This Windows tar.exe can't unpack .tar.xz by itself; fetching xz for it."));
  const ToolRun& llvm = runs_[2];  // the probe, xz, then LLVM
  ASSERT_THAT(llvm.command, HasSubstr(L"clang%2Bllvm.tar.xz"));
  const std::filesystem::path xz_bin = Tools() / "xz" / "bin_x86-64";
  EXPECT_EQ(llvm.working_dir, xz_bin);
  EXPECT_THAT(llvm.environment,
              ElementsAre(L"HOME=/home/player", L"PATH=" + PathToWide(xz_bin) + kPathListSeparator + L"/opt/bin"));
  EXPECT_TRUE(runs_[1].environment.empty());  // xz itself unpacks as anything else does
}

// With xz forced the system tar is not asked, and a launcher without PATH still gives LLVM's
// unpack a usable one.
TEST_F(ToolchainStepTest, ForcedXzSkipsTheProbe) {
  ServeAll();
  fake_.environment = {L"ORVANE_FORCE_XZ="};
  EXPECT_TRUE(RunStep());
  EXPECT_EQ(downloads_.front(), tools_.xz.url);
  for (const std::wstring& command : Commands()) EXPECT_THAT(command, testing::Not(HasSubstr(L"--version")));
  const std::filesystem::path xz_bin = Tools() / "xz" / "bin_x86-64";
  EXPECT_THAT(runs_[1].environment, ElementsAre(L"ORVANE_FORCE_XZ=", std::wstring(L"PATH=") + PathToWide(xz_bin) +
                                                                         kPathListSeparator + kSystemProgramFolder));
}

TEST_F(ToolchainStepTest, AnInstalledLlvmNeedsNoXzEvenWhenForced) {
  ServeAll();
  fake_.environment = {L"ORVANE_FORCE_XZ=1"};
  tar_has_xz_ = false;
  MarkInstalled(tools_.llvm);
  EXPECT_TRUE(RunStep());
  EXPECT_EQ(downloads_, (std::vector<std::string>{tools_.cmake.url, tools_.ninja.url, tools_.xwin.url}));
  for (const std::wstring& command : Commands()) EXPECT_THAT(command, testing::Not(HasSubstr(L"--version")));
}

TEST_F(ToolchainStepTest, ProgressIsTheShareOfTheWholeWorkList) {
  ServeAll();
  const std::vector<RowSeen> rows = RunWithA3MbCmakeRecordingTheRow();
  // CMake is row 1 of 4: half of it received is (1 + 0.5) / 4.
  const auto half = HalfOfCmake(rows);
  ASSERT_NE(half, rows.end());
  EXPECT_FLOAT_EQ(half->progress, 1.5f / 4.0f);
  // The bytes counted, which the build screen's time left is computed from.
  EXPECT_EQ(half->work, (WorkAmount{WorkUnit::Bytes, 1'500'000, 3'000'000}));
  EXPECT_EQ(rows.back().work.unit, WorkUnit::None);
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const RowSeen& row) {
    return row.detail == "Unpacking CMake 4.4.5..." && row.progress == -1.0f;
  }));
}

// Every tool archive is asked to continue what an earlier build left (the fake fails one that is
// not), and a download that goes on says so once, at the bytes already there: in whole megabytes,
// with one decimal below 10 MB.
TEST_F(ToolchainStepTest, AContinuedDownloadIsLoggedAtTheBytesAlreadyThere) {
  ServeAll();
  resume_at_ = {{tools_.llvm.url, 612'400'000}, {tools_.cmake.url, 300'000}, {tools_.ninja.url, 9'960'000}};
  EXPECT_TRUE(RunStep()) << Row0().detail;
  const std::vector<std::string> log = Log();
  for (const char* line : {"Resuming the download of LLVM at 612 MB", "Resuming the download of CMake at 0.3 MB",
                           "Resuming the download of Ninja at 10 MB"}) {
    EXPECT_EQ(std::count(log.begin(), log.end(), line), 1) << line;
  }
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("Resuming", 0) == 0; }), 3);
}

// Behind xz, CMake is row 2 of five: half of it received is (2 + 0.5) / 5.
TEST_F(ToolchainStepTest, ProgressCountsTheXzRowWhenItIsFetched) {
  ServeAll();
  tar_has_xz_ = false;
  const std::vector<RowSeen> rows = RunWithA3MbCmakeRecordingTheRow();
  const auto half = HalfOfCmake(rows);
  ASSERT_NE(half, rows.end());
  EXPECT_FLOAT_EQ(half->progress, 2.5f / 5.0f);
}

// An xz archive without its program could not unpack LLVM: the step stops at xz and marks nothing.
TEST_F(ToolchainStepTest, AnXzArchiveWithoutXzExeFailsTheStep) {
  ServeAll();
  tar_has_xz_ = false;
  xz_archive_holds_xz_exe_ = false;
  EXPECT_FALSE(RunStep());
  EXPECT_EQ(Row0().state, StepState::Failed);
  EXPECT_EQ(Row0().detail, "Unpacking xz failed: xz.exe is missing.");
  EXPECT_EQ(downloads_, std::vector<std::string>{tools_.xz.url});
  EXPECT_FALSE(std::filesystem::exists(Tools() / "xz" / ".ok"));
  EXPECT_FALSE(std::filesystem::exists(Tools() / "toolchain-v1.ok"));
}

TEST_F(ToolchainStepTest, AnArchiveLeftInDownloadsIsReusedOnlyWhenItsDigestMatches) {
  ServeAll();
  WriteFile(Tools() / "downloads" / ArchiveFileName(tools_.llvm), Content(tools_.llvm));  // finished earlier
  WriteFile(Tools() / "downloads" / ArchiveFileName(tools_.cmake), "cut short");
  EXPECT_TRUE(RunStep());
  EXPECT_EQ(downloads_, (std::vector<std::string>{tools_.cmake.url, tools_.ninja.url, tools_.xwin.url}));
}

TEST_F(ToolchainStepTest, ADamagedDownloadIsDeletedWithTheChecksumText) {
  ServeAll();
  served_[tools_.cmake.url] = "something else";
  EXPECT_FALSE(RunStep());
  EXPECT_EQ(Row0().detail, "The download of CMake is damaged (checksum mismatch). Please try again.");
  EXPECT_FALSE(std::filesystem::exists(Tools() / "downloads" / ArchiveFileName(tools_.cmake)));
  EXPECT_EQ(Log().back(), "ERROR: The download of CMake is damaged (checksum mismatch). Please try again.");
}

TEST_F(ToolchainStepTest, ADownloadFailureIsTheDownloadsOwnMessage) {
  EXPECT_FALSE(RunStep());
  EXPECT_EQ(Row0().detail, "Download failed (HTTP 404): " + tools_.llvm.url);
}

TEST_F(ToolchainStepTest, AFailedUnpackKeepsItsArchive) {
  ServeAll();
  tar_result_ = 1;
  EXPECT_FALSE(RunStep());
  EXPECT_EQ(Row0().detail,
            "Unpacking LLVM failed (see the log). Check that the drive has free space and that antivirus software "
            "isn't blocking the launcher, then press Build again.");
  EXPECT_TRUE(std::filesystem::exists(Tools() / "downloads" / ArchiveFileName(tools_.llvm)));
  EXPECT_FALSE(std::filesystem::exists(Tools() / tools_.llvm.folder / ".ok"));
}

TEST_F(ToolchainStepTest, AFailedXwinIsRunAgainFromScratchWhileTheToolsStay) {
  ServeAll();
  xwin_result_ = 1;
  EXPECT_FALSE(RunStep());
  EXPECT_EQ(Row0().detail,
            "Downloading Microsoft's C++ build libraries failed (see the log). Check your internet connection and try "
            "again.");
  EXPECT_FALSE(std::filesystem::exists(Tools() / "winsdk" / ".ok"));
  EXPECT_FALSE(std::filesystem::exists(Tools() / "toolchain-v1.ok"));

  xwin_result_ = 0;
  runs_.clear();
  downloads_.clear();
  EXPECT_TRUE(RunStep());
  EXPECT_TRUE(downloads_.empty());
  ASSERT_EQ(runs_.size(), 1u);  // xwin only: LLVM's marker also spares the probe
  EXPECT_THAT(runs_[0].command, HasSubstr(L"splat"));
  EXPECT_FALSE(std::filesystem::exists(Tools() / "winsdk" / "partial"));  // "winsdk" was made afresh
}

TEST_F(ToolchainStepTest, ResumingWithEverythingInPlaceCostsNothing) {
  for (const ToolArchive* tool : {&tools_.llvm, &tools_.cmake, &tools_.ninja, &tools_.xwin}) MarkInstalled(*tool);
  WriteFile(Tools() / "winsdk" / ".ok", "ok\n");
  EXPECT_TRUE(RunStep());
  EXPECT_EQ(Row0().state, StepState::Done);
  EXPECT_TRUE(runs_.empty());
  EXPECT_TRUE(downloads_.empty());
  EXPECT_TRUE(fake_.Calls().hashes.empty());
  EXPECT_TRUE(std::filesystem::exists(Tools() / "toolchain-v1.ok"));
}

// Links tar makes from an archive are followed by all that comes after, so one that may lead out
// of the tool's folder fails the unpack (and a new one beside the tool's folder is removed again);
// a link that only descends, as a program's second name beside it, is kept.
TEST_F(ToolchainStepTest, AnArchiveWithALinkThatMayLeadOutFailsItsUnpack) {
  if (!MakeLink("x", temp_ / "probe")) GTEST_SKIP() << "no symbolic link can be made here";
  const std::string failed =
      "Unpacking LLVM failed (see the log). Check that the drive has free space and that antivirus software isn't "
      "blocking the launcher, then press Build again.";
  const struct {
    const char* what;
    std::filesystem::path place;  // below the tool's folder, or beside it ("..")
    std::filesystem::path target;
    bool refused;
  } cases[] = {
      {"an absolute target", "lib/escape", temp_ / "outside", true},
      {"a target that climbs", "bin/up", "../../..", true},
      {"a new link beside the tool's folder", "../downloads-elsewhere", temp_ / "outside", true},
      {"a link into its own folder", "clang++", "program", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir install;
    request_.install_dir = install.path();
    ServeAll();
    also_unpacked_ = [&](const ToolArchive& tool, const std::filesystem::path& root) {
      if (&tool == &tools_.llvm) {
        ASSERT_TRUE(MakeLink(c.target, (root / c.place).lexically_normal()));
      }
    };
    EXPECT_EQ(RunStep(), !c.refused);
    if (c.refused) {
      EXPECT_EQ(Row0().detail, failed);
      EXPECT_FALSE(std::filesystem::exists(Tools() / tools_.llvm.folder / ".ok"));
      EXPECT_FALSE(std::filesystem::is_symlink(Tools() / "downloads-elsewhere"));
    } else {
      EXPECT_TRUE(std::filesystem::is_symlink(Tools() / tools_.llvm.folder / c.place));
    }
  }
}

// The markers go through the destination writer: a link an archive left at a marker's place, or
// one at the place of the toolchain's own marker, is replaced, never written through; a tool
// folder the player made a link (to keep the tools on another drive) is followed.
TEST_F(ToolchainStepTest, MarkersReplaceLinksAtTheirPlacesAndToolFoldersMayBeLinks) {
  if (!MakeLink(temp_ / "other drive" / "cmake", Tools() / tools_.cmake.folder)) {
    GTEST_SKIP() << "no symbolic link can be made here";
  }
  std::filesystem::create_directories(temp_ / "other drive" / "cmake");
  std::filesystem::create_directories(temp_ / "outside");
  ASSERT_TRUE(MakeLink(temp_ / "outside" / "made", Tools() / "toolchain-v1.ok"));  // leads nowhere yet
  ServeAll();
  also_unpacked_ = [&](const ToolArchive& tool, const std::filesystem::path& root) {
    if (&tool == &tools_.ninja) {
      ASSERT_TRUE(MakeLink("program", root / ".ok"));
    }
  };
  EXPECT_TRUE(RunStep()) << Row0().detail;

  EXPECT_EQ(ReadFile(Tools() / "ninja" / "program"), "x");
  EXPECT_FALSE(std::filesystem::is_symlink(Tools() / "ninja" / ".ok"));
  EXPECT_FALSE(std::filesystem::exists(temp_ / "outside" / "made"));
  EXPECT_FALSE(std::filesystem::is_symlink(Tools() / "toolchain-v1.ok"));
  EXPECT_TRUE(std::filesystem::exists(Tools() / "toolchain-v1.ok"));
  EXPECT_TRUE(std::filesystem::exists(temp_ / "other drive" / "cmake" / "program"));
  EXPECT_TRUE(std::filesystem::exists(temp_ / "other drive" / "cmake" / ".ok"));
}

}  // namespace
}  // namespace launcher
