#include <fstream>
#include <string>

#include "launcher/settings/folders.h"
#include "testing/processes.h"

namespace testing_support {

std::filesystem::path TestChildPath() { return launcher::ExeFolder() / "orvane_test_child"; }

bool ProcessIsRunning(long pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return false;
  // The state follows the command name, which is in parentheses and may itself hold them.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos || close + 2 >= text.size()) return false;
  const char state = text[close + 2];
  return state != 'Z' && state != 'X';
}

bool AddedToEveryEnvironment(const std::string&) { return false; }

}  // namespace testing_support
