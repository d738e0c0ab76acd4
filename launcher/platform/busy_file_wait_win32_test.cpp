// Files another program holds for a moment, under Wine: the test child opens a file with no
// sharing at all for a given time, as a virus scanner does right after Orvane wrote it, and each way
// Orvane changes a path meets it. Held for less than the budget, the change waits and succeeds once
// the hold has ended; held past a short budget, it fails with the system's own text for the refusal
// and leaves nothing of itself (no marker, no record). The checks whose answer a held file is do
// not wait at all.
//
// The measured times go to standard output, one line per change.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

#include "launcher/pipeline/install_folder_lock.h"
#include "launcher/platform/busy_file_wait.h"
#include "launcher/platform/file_calls_win32.h"
#include "launcher/platform/move_file.h"
#include "launcher/platform/remove_path.h"
#include "launcher/platform/system_message_win32.h"
#include "launcher/platform/utf8.h"
#include "launcher/settings/install_folder_names.h"
#include "launcher/steps/game_is_running.h"
#include "launcher/tools/process.h"
#include "launcher/update/self_updater.h"
#include "testing/busy_file_budget.h"
#include "testing/install_step_fixture.h"
#include "testing/processes.h"
#include "testing/temp_dir.h"
#include "testing/update_world.h"
#include "testing/wait_until.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;  // the test child reports the hold's start on it
using testing::HasSubstr;
using testing_support::ReadFile;
using testing_support::WriteFile;

long long Milliseconds(Clock::duration duration) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

// The test child holding a file, from the constructor (which returns once the file is held) until
// the hold's time is up or End is called.
class FileHolder {
 public:
  FileHolder(const fs::path& file, std::chrono::milliseconds hold) {
    const std::wstring command =
        testing_support::TestChildCommand(L"holdfile \"" + file.wstring() + L"\" " + std::to_wstring(hold.count()));
    thread_ = std::thread([this, command] {
      RunProcess(
          command, {}, {},
          [this](const std::string& line) {
            if (line.rfind("held ", 0) == 0) held_at_us_ = std::stoll(line.substr(5));
          },
          [this] { return stop_.load(); });
      ended_ = true;
    });
    testing_support::WaitUntil([this] { return held_at_us_ != 0 || ended_; });
  }
  ~FileHolder() { End(); }
  FileHolder(const FileHolder&) = delete;
  FileHolder& operator=(const FileHolder&) = delete;

  bool holding() const { return held_at_us_ != 0; }
  Clock::time_point held_at() const {
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::microseconds(held_at_us_)));
  }
  // Ends the child, and with it the hold, if it has not ended by itself.
  void End() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::atomic<long long> held_at_us_{0};
  std::atomic<bool> stop_{false};
  std::atomic<bool> ended_{false};
  std::thread thread_;
};

struct Outcome {
  bool ok = false;
  std::string text;  // what the player (or the caller) is told when it failed
};

Outcome FromError(const std::error_code& error) {
  return {!error, error ? SystemMessage(static_cast<unsigned long>(error.value())) : ""};
}

// One way of changing a path, set up afresh for each hold.
struct HeldChange {
  const char* name;
  DWORD refusal;                   // what Windows answers while the file is held
  std::function<fs::path()> make;  // lays out what the change works on; the file to hold
  std::function<Outcome()> change;
  std::function<bool()> changed;    // all of the change is there
  std::function<bool()> untouched;  // none of it is, nor anything that would follow it
};

class HeldFiles : public testing_support::InstallStepTest {
 protected:
  std::vector<HeldChange> Changes() {
    const fs::path root = temp_ / "changes";
    const fs::path part = root / "archive.zip.part";
    const fs::path archive = root / "archive.zip";
    const fs::path damaged = root / "damaged.zip";
    const fs::path cache = root / "xwin-cache";
    const auto world = std::make_shared<std::unique_ptr<testing_support::UpdateWorld>>();
    const auto before = std::make_shared<testing_support::FolderSnapshot>();
    return {
        {"a download's rename over the held file", ERROR_ACCESS_DENIED,
         [=] {
           WriteFile(part, "new");
           WriteFile(archive, "old");
           return archive;
         },
         [=] {
           return MoveReplacing(part, archive) ? Outcome{true, ""} : Outcome{false, SystemMessage(GetLastError())};
         },
         [=] { return ReadFile(archive) == "new" && !fs::exists(part); },
         [=] { return ReadFile(archive) == "old" && fs::exists(part); }},
        {"the destination writer's commit over it (rf2.toml installed)", ERROR_ACCESS_DENIED,
         [this] {
           std::error_code ignored;
           fs::remove(install_ / kInstallRecordName, ignored);
           WriteFile(out_ / "rf2.exe", "new game");
           WriteFile(out_ / "rf2.toml", "new settings");
           WriteFile(install_ / "rf2.toml", "old settings");
           return install_ / "rf2.toml";
         },
         [this] {
           return RunStep(fake_.Services()) ? Outcome{true, ""} : Outcome{false, Row().detail};
         },
         [this] {
           return ReadFile(install_ / "rf2.toml") == "new settings" && fs::exists(install_ / kInstallRecordName);
         },
         [this] {
           return ReadFile(install_ / "rf2.toml") == "old settings" && !fs::exists(install_ / kInstallRecordName);
         }},
        {"a delete", ERROR_SHARING_VIOLATION,
         [=] {
           WriteFile(damaged, "damaged");
           return damaged;
         },
         [=] {
           std::error_code error;
           RemovePath(damaged, error);
           return FromError(error);
         },
         [=] { return !fs::exists(damaged); }, [=] { return ReadFile(damaged) == "damaged"; }},
        {"the removal of a folder holding it", ERROR_SHARING_VIOLATION,
         [=] {
           WriteFile(cache / "a.cab", "a");
           WriteFile(cache / "sub" / "held.cab", "held");
           return cache / "sub" / "held.cab";
         },
         [=] {
           std::error_code error;
           RemoveTree(cache, error);
           return FromError(error);
         },
         [=] { return !fs::exists(cache); }, [=] { return ReadFile(cache / "sub" / "held.cab") == "held"; }},
        {"the self-install's swap of a launcher file", ERROR_SHARING_VIOLATION,
         [=] {
           *world = std::make_unique<testing_support::UpdateWorld>();
           testing_support::UpdateWorld& w = **world;
           WriteFile(w.exe() / "Orvane.exe", "MZ old launcher");
           WriteFile(w.exe() / "zeta.dll", "old zeta");
           w.Offer({{"Orvane.exe", "MZ new"}, {"payload/", ""}, {"zeta.dll", "new zeta"}});
           *before = w.LauncherFolder();
           return w.exe() / "zeta.dll";
         },
         [=] {
           SelfUpdater updater((*world)->Environment());
           const bool installed = testing_support::CheckAndInstall(updater) == UpdateState::Installed;
           return Outcome{installed, installed ? "" : updater.CopyText()};
         },
         [=] {
           const fs::path exe = (*world)->exe();
           return ReadFile(exe / "zeta.dll") == "new zeta" && ReadFile(exe / "Orvane.exe") == "MZ new";
         },
         [=] { return (*world)->LauncherFolder() == *before; }},
    };
  }
};

constexpr std::chrono::milliseconds kShortHold(600);
constexpr std::chrono::milliseconds kShortBudget(300);
constexpr std::chrono::milliseconds kLongHold(4000);

// One change made while the test child holds its file for `hold`, timed on the clock the child
// reports the hold's start on.
struct HeldRun {
  Outcome outcome;
  long long took_ms;        // the change, from its start to its end
  long long after_hold_ms;  // from the hold's start to the change's end
  long long hold_end_ms;    // from the change's start to the hold's end
};

HeldRun RunWhileHeld(const HeldChange& change, std::chrono::milliseconds hold) {
  FileHolder holder(change.make(), hold);
  EXPECT_TRUE(holder.holding());
  const Clock::time_point start = Clock::now();
  const Outcome outcome = change.change();
  const Clock::time_point end = Clock::now();
  holder.End();
  return {outcome, Milliseconds(end - start), Milliseconds(end - holder.held_at()),
          Milliseconds(holder.held_at() + hold - start)};
}

TEST_F(HeldFiles, EachChangeWaitsOutAShortHoldAndGivesUpWithTheSystemsTextPastTheBudget) {
  ASSERT_EQ(BusyFileBudget(), kBusyFileBudget);
  for (const HeldChange& c : Changes()) {
    SCOPED_TRACE(c.name);
    const HeldRun waited = RunWhileHeld(c, kShortHold);
    EXPECT_TRUE(waited.outcome.ok) << waited.outcome.text;
    EXPECT_GE(waited.after_hold_ms, kShortHold.count()) << "done before the hold had ended";
    EXPECT_TRUE(c.changed());
    std::printf("%s, held %lld ms: done after %lld ms (the hold ended %lld ms after the change began)\n", c.name,
                static_cast<long long>(kShortHold.count()), waited.took_ms, waited.hold_end_ms);

    const testing_support::ScopedBusyFileBudget budget(kShortBudget);
    const HeldRun refused = RunWhileHeld(c, kLongHold);
    EXPECT_FALSE(refused.outcome.ok);
    EXPECT_THAT(refused.outcome.text, HasSubstr(SystemMessage(c.refusal)));
    EXPECT_GE(refused.took_ms, kShortBudget.count());
    EXPECT_LT(refused.took_ms, kLongHold.count()) << "it waited for the hold instead of the budget";
    EXPECT_TRUE(c.untouched());
    std::printf("%s, held past a %lld ms budget: failed after %lld ms with \"%s\"\n", c.name,
                static_cast<long long>(kShortBudget.count()), refused.took_ms, refused.outcome.text.c_str());
  }
}

// Whether the game runs and whether another build holds the folder are answered by the hold
// itself, at once, with the product's whole budget in force.
TEST_F(HeldFiles, TheChecksWhoseAnswerAHeldFileIsDoNotWait) {
  const struct {
    fs::path file;
    std::function<bool()> says_held;
  } checks[] = {
      {install_ / kGameExeName, [this] { return GameIsRunning(install_); }},
      {install_ / kBuildLockName,
       [this] { return InstallFolderLock().Take(install_).outcome != InstallFolderLock::Outcome::Taken; }},
  };
  for (const auto& check : checks) {
    SCOPED_TRACE(PathToUtf8(check.file));
    WriteFile(check.file, "");
    FileHolder holder(check.file, kLongHold);
    ASSERT_TRUE(holder.holding());
    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(check.says_held());
    const long long took = Milliseconds(Clock::now() - start);
    EXPECT_LT(took, 100);
    std::printf("%s held: answered in %lld ms\n", PathToUtf8(check.file.filename()).c_str(), took);
  }
}

// What Windows refuses for good is not waited for: a read-only file, a folder where a file is
// expected (or the reverse), a folder that is not empty, nothing at the path. Each fails at once
// with its own error, the product's whole budget in force.
TEST(RefusedFileCalls, FailAtOnceWithTheirOwnError) {
  testing_support::TempDir temp;
  const fs::path read_only = temp / "read-only.txt";
  WriteFile(read_only, "kept");
  ASSERT_TRUE(SetFileAttributesW(read_only.c_str(), FILE_ATTRIBUTE_READONLY));
  const fs::path folder = temp / "folder";
  WriteFile(folder / "inside.txt", "inside");
  const fs::path missing = temp / "missing";
  const struct {
    const char* name;
    std::function<bool()> call;
    DWORD error;
  } cases[] = {
      {"deleting a read-only file", [&] { return DeleteFileAt(read_only); }, ERROR_ACCESS_DENIED},
      {"deleting a folder as a file", [&] { return DeleteFileAt(folder); }, ERROR_ACCESS_DENIED},
      {"opening a folder to write it",
       [&] { return static_cast<bool>(CreateFileAt(folder, GENERIC_WRITE, 0, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL)); },
       ERROR_ACCESS_DENIED},
      {"removing a folder that is not empty", [&] { return RemoveFolderAt(folder); }, ERROR_DIR_NOT_EMPTY},
      {"renaming a file over a folder",
       [&] { return MoveFileAt(folder / "inside.txt", temp.path(), MOVEFILE_REPLACE_EXISTING); }, ERROR_ACCESS_DENIED},
      {"deleting what is not there", [&] { return DeleteFileAt(missing); }, ERROR_FILE_NOT_FOUND},
      {"making a file in a folder that is not there",
       [&] {
         return static_cast<bool>(
             CreateFileAt(missing / "new.txt", GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL));
       },
       ERROR_PATH_NOT_FOUND},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(c.call());
    const DWORD error = GetLastError();
    EXPECT_LT(Milliseconds(Clock::now() - start), 100);
    EXPECT_EQ(error, c.error) << SystemMessage(error);
  }
  SetFileAttributesW(read_only.c_str(), FILE_ATTRIBUTE_NORMAL);  // so that the folder can go
}

}  // namespace
}  // namespace launcher
