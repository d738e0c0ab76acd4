// The text a failed copy leaves on the row of both steps that copy the player's or the payload's
// files through the destination writer (the DLC step, and project preparation in the build step),
// one real failure for each reason the writer gives: "Copying " + the source + " failed: " + the
// system's words, or our own sentence where the cause is a link of the player's. POSIX lets a test
// make every one of them: links, /proc's unreadable file and a limit on the size of files.
#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <system_error>

#include "launcher/content/dlc_table.h"
#include "launcher/pipeline/pipeline.h"
#include "launcher/platform/utf8.h"
#include "launcher/steps/all_steps.h"
#include "launcher/steps/project_preparation.h"
#include "testing/build_step_fixture.h"
#include "testing/fake_step_services.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using testing_support::WriteFile;

// A file a caller copies, and where its copy goes.
struct Place {
  fs::path source;
  fs::path target;
};

struct Caller {
  const char* name;
  // Lays out below the folder what the caller copies: a file whose copy lies at the top of the
  // writer's destination, and one whose copy lies in a folder below it.
  std::function<void(const fs::path& temp, Place& top, Place& nested)> set_up;
  std::function<StepStatus(const fs::path& temp, Pipeline& report)> run;  // the caller's row afterwards
};

const Caller kCallers[] = {
    {"the DLC step",
     [](const fs::path& temp, Place& top, Place& nested) {
       WriteFile(temp / "pack", "a pack of the player's");
       top = nested = {temp / "pack", temp / "install" / "game" / "dlc" / std::string(DlcTable[0].file_name)};
     },
     [](const fs::path& temp, Pipeline& report) {
       BuildRequest request;
       request.install_dir = temp / "install";
       Verdict pack;
       pack.kind = ContentKind::Dlc;
       pack.ok = true;
       pack.path = temp / "pack";
       pack.dlc_slot = 0;
       request.dlc.push_back(pack);
       testing_support::FakeStepServices fake;
       DlcStep(request, report, fake.Services());
       return report.CopySteps()[kDlcStep];
     }},
    {"project preparation",
     [](const fs::path& temp, Place& top, Place& nested) {
       testing_support::PrepareInstall(temp / "install", temp / "payload");
       testing_support::WriteSmallPayload(temp / "payload");
       top = {temp / "payload" / "project" / "rf2" / "rf2.toml",
              temp / "install" / "build" / "project" / "rf2" / "rf2.toml"};
       nested = {temp / "payload" / "sdk" / "bin" / "portgen.exe",
                 temp / "install" / "build" / "sdk" / "bin" / "portgen.exe"};
     },
     [](const fs::path& temp, Pipeline& report) {
       BuildRequest request;
       request.install_dir = temp / "install";
       request.payload_dir = temp / "payload";
       testing_support::FakeStepServices fake;
       PreparedProject prepared;
       PrepareProject(ProjectLayout(request, BuiltInToolTable()), report, fake.Services(), prepared);
       return report.CopySteps()[kBuildStep];
     }},
};

// While it lives, no file may grow past 1 KiB, and writing past that fails (EFBIG) instead of
// ending the process with SIGXFSZ.
class SmallFileSizeLimit {
 public:
  SmallFileSizeLimit() {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit small = saved_;
    small.rlim_cur = 1024;
    ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~SmallFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, SIG_DFL);
  }
  SmallFileSizeLimit(const SmallFileSizeLimit&) = delete;
  SmallFileSizeLimit& operator=(const SmallFileSizeLimit&) = delete;

 private:
  rlimit saved_{};
};

std::string SystemText(int error) { return std::generic_category().message(error); }

TEST(CopyFailureTextPosix, EveryReasonOfTheWriterReadsTheSameInBothCallers) {
  const struct {
    const char* name;
    bool nested;  // the copy's place below a folder of the destination (the only place a link is in the way)
    std::function<void(const Place& place, const fs::path& elsewhere)> make;
    std::function<std::string(const Place& place)> reason;
    bool limit_file_size = false;
  } reasons[] = {
      {"the source is gone (a dangling link where it was)", false,
       [](const Place& place, const fs::path& elsewhere) {
         fs::remove(place.source);
         fs::create_symlink(elsewhere / "moved away", place.source);
       },
       [](const Place&) { return SystemText(ENOENT); }},
      {"the source cannot be read (a file of /proc whose reading fails)", false,
       [](const Place& place, const fs::path&) {
         fs::remove(place.source);
         fs::create_symlink("/proc/self/mem", place.source);
       },
       [](const Place&) { return SystemText(EIO); }},
      {"a folder in the copy's place", false,
       [](const Place& place, const fs::path&) { fs::create_directories(place.target / "in the way"); },
       [](const Place&) { return SystemText(EISDIR); }},
      {"a link in the way of the copy's folder", true,
       [](const Place& place, const fs::path& elsewhere) {
         fs::create_directories(place.target.parent_path().parent_path());
         fs::create_directory_symlink(elsewhere, place.target.parent_path());
       },
       [](const Place& place) {
         return "Cannot write " + PathToUtf8(place.target.parent_path()) +
                ": a link is in the way. Remove it and try again.";
       }},
      {"the copy cannot be written (past the limit on a file's size)", false,
       [](const Place& place, const fs::path&) { WriteFile(place.source, std::string(4096, 'x')); },
       [](const Place&) { return SystemText(EFBIG); }, true},
  };
  for (const Caller& caller : kCallers) {
    for (const auto& reason : reasons) {
      SCOPED_TRACE(std::string(caller.name) + ": " + reason.name);
      const testing_support::TempDir temp;
      Place top;
      Place nested;
      caller.set_up(temp.path(), top, nested);
      const Place& place = reason.nested ? nested : top;
      fs::create_directories(temp / "elsewhere");
      reason.make(place, temp / "elsewhere");

      Pipeline report{StepTable{}};
      StepStatus row;
      if (reason.limit_file_size) {
        const SmallFileSizeLimit limit;
        row = caller.run(temp.path(), report);
      } else {
        row = caller.run(temp.path(), report);
      }
      const std::string text = "Copying " + PathToUtf8(place.source) + " failed: " + reason.reason(place);
      EXPECT_EQ(row.state, StepState::Failed);
      EXPECT_EQ(row.detail, text);
      EXPECT_EQ(report.CopyError(), text);
      EXPECT_TRUE(fs::is_empty(temp / "elsewhere"));  // nothing written through the link
    }
  }
}

}  // namespace
}  // namespace launcher
