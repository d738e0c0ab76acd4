#include "testing/standin_control.h"

#include <chrono>
#include <thread>

#include "launcher/platform/utf8.h"
#include "testing/standins/common/control.h"
#include "testing/temp_dir.h"

namespace testing_support {
namespace {

// Each entry is one line, so a key or value must not contain a line break.
std::string ControlText(const std::map<std::string, std::string>& values) {
  std::string text = "# Control file of the stand-in programs, written by a test.\n";
  for (const auto& [key, value] : values) text += key + "=" + value + "\n";
  return text;
}

}  // namespace

StandinControl::StandinControl(const std::filesystem::path& file)
    : file_(file), variable_(standin::kControlVariable, launcher::PathToUtf8(file)) {
  // Written even with no values yet, so the file exists from the start.
  WriteFile(file_, ControlText(values_));
}

void StandinControl::Set(const std::string& key, const std::string& value) {
  values_[key] = value;
  WriteFile(file_, ControlText(values_));
}

void StandinControl::SetPath(const std::string& key, const std::filesystem::path& value) {
  Set(key, launcher::PathToUtf8(value));
}

void WriteControlBeside(const std::filesystem::path& program, const std::map<std::string, std::string>& values) {
  WriteFile(program.parent_path() / standin::kControlFileName, ControlText(values));
}

long WaitUntilStandinWaits(const std::filesystem::path& go_file) {
  std::filesystem::path waiting = go_file;
  // += extends the file name itself, where /= would name something inside a folder.
  waiting += standin::kWaitingSuffix;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < give_up) {
    // The stand-in may be halfway through writing it: only a whole line counts.
    const std::string text = ReadFile(waiting);
    if (!text.empty() && text.back() == '\n') return std::stol(text);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Zero means that a minute passed without a whole line.
  return 0;
}

void LetStandinGoOn(const std::filesystem::path& go_file) { WriteFile(go_file, "go\n"); }

}  // namespace testing_support
