#include "launcher/tools/process_taskkill_win32.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "launcher/platform/unique_handle_win32.h"
#include "launcher/tools/process.h"
#include "testing/processes.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

// Makes `folder` the current folder for the test's lifetime.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CurrentFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

// A process that waits (and so has an id nothing else has) until the test ends it.
UniqueHandle StartSleeper(DWORD& id) {
  std::wstring line = testing_support::TestChildCommand(L"sleeper");
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                      &info)) {
    return UniqueHandle();
  }
  const UniqueHandle thread(info.hThread);
  id = info.dwProcessId;
  return UniqueHandle(info.hProcess);
}

// A taskkill.exe in the current folder is found by the bare name before the system's; the
// fallback must not start it.
TEST(TaskkillTreeConcurrent, StartsTheSystemsTaskkillNotOneInTheCurrentFolder) {
  const testing_support::TempDir dir;
  std::filesystem::copy_file(testing_support::TestChildPath(), dir / "taskkill.exe");
  const CurrentFolder inside(dir.path());
  const std::filesystem::path log = dir / "taskkill.log";

  // The stand-in is what the bare name finds here.
  EXPECT_EQ(RunProcess(L"taskkill /T /F /PID 1", {}, {}, [](const std::string&) {}, {}), 0);
  ASSERT_TRUE(std::filesystem::exists(log));
  std::filesystem::remove(log);

  DWORD id = 0;
  const UniqueHandle sleeper = StartSleeper(id);
  ASSERT_TRUE(sleeper);
  TaskkillTree(id);
  EXPECT_FALSE(std::filesystem::exists(log));
  TerminateProcess(sleeper.Get(), 0);
}

}  // namespace
}  // namespace launcher
