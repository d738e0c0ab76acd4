// What only Windows does to the self-install: files another program holds open, and the program
// that runs from the file being replaced.
#include <windows.h>

#include <gtest/gtest.h>

#include "launcher/platform/unique_handle_win32.h"
#include "launcher/platform/utf8.h"
#include "launcher/tools/sha256.h"
#include "launcher/update/clean_up_after_update.h"
#include "launcher/update/self_updater.h"
#include "testing/busy_file_budget.h"
#include "testing/processes.h"
#include "testing/update_world.h"

namespace launcher {
namespace {

using testing_support::FolderSnapshot;
using testing_support::UpdateWorld;
using testing_support::WriteFile;

// The rename waits for the held file only briefly here; the held file tests show the wait itself.
TEST(SelfInstallWindows, AFileHeldOpenWithoutDeleteSharingRollsEveryEntryBack) {
  const testing_support::ScopedBusyFileBudget brief_wait(std::chrono::milliseconds(100));
  UpdateWorld world;
  WriteFile(world.exe() / "Orvane.exe", "MZ old launcher");
  WriteFile(world.exe() / "payload" / "old.toml", "old");
  WriteFile(world.exe() / "readme.txt", "old readme");
  WriteFile(world.exe() / "zeta.dll", "old zeta");
  world.Offer({{"Orvane.exe", "MZ new"}, {"payload/", ""}, {"readme.txt", "new"}, {"zeta.dll", "new zeta"}});
  const FolderSnapshot before = world.LauncherFolder();
  const std::filesystem::path held = world.exe() / "zeta.dll";
  UniqueFileHandle holder(CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(holder);
  SelfUpdater updater(world.Environment());

  EXPECT_EQ(testing_support::CheckAndInstall(updater), UpdateState::InstallFailed);

  const std::string text = updater.CopyText();
  const std::string start = "Could not replace " + PathToUtf8(held) + ": ";
  EXPECT_EQ(text.substr(0, start.size()), start);
  EXPECT_GT(text.size(), start.size()) << "the system's message is missing";
  holder.Reset();
  EXPECT_EQ(world.LauncherFolder(), before);
}

// A program that runs from the launcher's folder, as the launcher does while it updates itself.
class RunningProgram {
 public:
  explicit RunningProgram(const std::filesystem::path& program) {
    std::wstring command_line = L"\"" + program.wstring() + L"\" sleeper";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                       nullptr, &startup, &started)) {
      process_.Reset(started.hProcess);
      UniqueHandle thread(started.hThread);
    }
  }
  ~RunningProgram() { End(); }
  bool running() const { return process_ && WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT; }
  void End() {
    if (!process_) return;
    TerminateProcess(process_.Get(), 0);
    WaitForSingleObject(process_.Get(), 10000);
    process_.Reset();
  }

 private:
  UniqueHandle process_;
};

// The running program's file moves aside to its ".old" name while it runs, the new file takes its
// place, and the clean-up removes the old file in the first round after the program has ended.
// Each round's removal waits for the running program's file only briefly here.
TEST(SelfInstallWindows, ARunningProgramMovesAsideAndItsOldFileGoesOnceItHasEnded) {
  const testing_support::ScopedBusyFileBudget brief_wait(std::chrono::milliseconds(100));
  UpdateWorld world;
  const std::filesystem::path program = world.exe() / "orvane_test_child.exe";
  std::filesystem::copy_file(testing_support::TestChildPath(), program);
  WriteFile(world.exe() / "Orvane.exe", "MZ old launcher");
  world.Offer({{"Orvane.exe", "MZ new"}, {"payload/", ""}, {"orvane_test_child.exe", "MZ new child"}});
  RunningProgram running(program);
  ASSERT_TRUE(running.running());
  SelfUpdater updater(world.Environment());

  ASSERT_EQ(testing_support::CheckAndInstall(updater), UpdateState::Installed) << updater.CopyText();

  EXPECT_EQ(testing_support::ReadFile(program), "MZ new child");
  const std::filesystem::path old = world.exe() / "orvane_test_child.exe.old";
  EXPECT_EQ(Sha256File(old, {}), Sha256File(testing_support::TestChildPath(), {}));
  EXPECT_TRUE(running.running());

  UpdateEnvironment environment = world.Environment();
  int pauses = 0;
  bool old_there_while_running = false;
  environment.pause = [&](std::chrono::milliseconds) {
    if (++pauses == 2) {
      old_there_while_running = std::filesystem::exists(old);
      running.End();
    }
  };
  CleanUpAfterUpdate(environment);

  EXPECT_TRUE(old_there_while_running) << "the file of a running program was deleted";
  EXPECT_EQ(pauses, 2);
  EXPECT_FALSE(std::filesystem::exists(old));
  EXPECT_FALSE(std::filesystem::exists(world.exe() / "Orvane.exe.old"));
}

}  // namespace
}  // namespace launcher
