// The screens' OS actions, recorded instead of done: each call becomes one line ("open <path>",
// "address <url>", "start <exe>", "shortcut <exe>", "pick file", "pick folder", "select <file>"),
// and the pickers answer with what the test queued.
#ifndef ORVANE_TESTING_SCREENS_FAKE_OS_ACTIONS_H
#define ORVANE_TESTING_SCREENS_FAKE_OS_ACTIONS_H

#include <deque>
#include <string>
#include <vector>

#include "launcher/ui/os_actions.h"

namespace testing_support {

class FakeOsActions final : public launcher::OsActions {
 public:
  void Open(const std::filesystem::path& target) override { calls.push_back("open " + target.string()); }
  void OpenAddress(const std::string& address) override { calls.push_back("address " + address); }
  void StartGame(const std::filesystem::path& exe) override { calls.push_back("start " + exe.string()); }
  void CreateDesktopShortcut(const std::filesystem::path& exe) override { calls.push_back("shortcut " + exe.string()); }
  std::vector<std::filesystem::path> PickPaths(launcher::PickerKind kind) override {
    calls.push_back(kind == launcher::PickerKind::Folder ? "pick folder" : "pick file");
    if (picks.empty()) return {};  // cancelled
    std::vector<std::filesystem::path> answer = std::move(picks.front());
    picks.pop_front();
    return answer;
  }

  void ShowInFolder(const std::filesystem::path& file) override { calls.push_back("select " + file.string()); }

  std::vector<std::string> calls;
  std::deque<std::vector<std::filesystem::path>> picks;  // one answer per picker shown
};

}  // namespace testing_support

#endif
