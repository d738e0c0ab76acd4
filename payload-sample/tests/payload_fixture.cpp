/*
 * Supplies tests with input files, folder snapshots, child processes and log reading. Game files
 * come from a fixed pattern, so each run starts from the same bytes. FilesUnder, taken before and
 * after a step, feeds ChangedNames, which tells what the step touched. RunProgram waits for a
 * program to finish; BackgroundRun does this on its own thread, so that a test can follow the logs
 * with WaitForLogLine meanwhile.
 */
#include "payload-sample/tests/payload_fixture.h"

#include <algorithm>
#include <mutex>
#include <system_error>

#include "launcher/platform/utf8.h"
#include "launcher/settings/folders.h"
#include "launcher/tools/process.h"
#include "testing/temp_dir.h"

namespace payload_testing {
namespace {

// The same size and seed give the same bytes. Each byte is the top one of state, since the low
// bits of such a generator repeat in short cycles. Seed 1 steps to 0x41C67EA6, so the first byte
// is 0x41.
std::string Pattern(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  std::uint32_t state = seed;
  for (char& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

// A final newline adds no empty line, but blank lines inside are kept: "a\r\n\r\nb\n" gives "a",
// "" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::filesystem::path PayloadFolder() { return launcher::ExeFolder() / "payload"; }

std::filesystem::path PortgenPath() { return PayloadFolder() / "sdk" / "bin" / "portgen.exe"; }

std::filesystem::path SampleGamePath() { return launcher::ExeFolder() / "sample-game" / "rf2.exe"; }

void WriteFixtureGame(const std::filesystem::path& game_folder, std::size_t xex_size, std::size_t patch_size) {
  testing_support::WriteFile(game_folder / "default.xex", Pattern(xex_size, 1));
  testing_support::WriteFile(game_folder / "default.xexp", Pattern(patch_size, 2));
}

void FlipByte(const std::filesystem::path& file, std::size_t offset) {
  std::string bytes = testing_support::ReadFile(file);
  // Inverting all bits is sure to change the byte, and at() throws on an offset past the end, so
  // the file is never left as it was unnoticed.
  bytes.at(offset) = static_cast<char>(~bytes.at(offset));
  testing_support::WriteFile(file, bytes);
}

std::map<std::string, std::string> FilesUnder(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    // Relative names with forward slashes let snapshots of different folders be compared.
    files[entry.path().lexically_relative(folder).generic_string()] = testing_support::ReadFile(entry.path());
  }
  return files;
}

// The first loop finds new and altered files, the second removed ones, so no name comes twice.
// With a and b before, and an altered b and a new c after, it collects b, c, a and sorts them to
// a, b, c.
std::vector<std::string> ChangedNames(const std::map<std::string, std::string>& before,
                                      const std::map<std::string, std::string>& after) {
  std::vector<std::string> changed;
  for (const auto& [name, bytes] : after) {
    const auto old = before.find(name);
    if (old == before.end() || old->second != bytes) changed.push_back(name);
  }
  for (const auto& [name, bytes] : before) {
    if (!after.count(name)) changed.push_back(name);
  }
  std::sort(changed.begin(), changed.end());
  return changed;
}

ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& working_folder, const std::vector<std::wstring>& environment,
                      const launcher::CancelFn& cancel) {
  std::wstring command = L"\"" + program.wstring() + L"\"";
  for (const std::string& argument : arguments) {
    // The quotes keep an argument with spaces in one piece.
    command += L" \"" + launcher::PathFromUtf8(argument).value().wstring() + L"\"";
  }
  std::mutex lock;
  ProgramRun run;
  const int code = launcher::RunProcess(
      command, working_folder, environment,
      [&](const std::string& line) {
        // The same lock guards this append and the final read, so it does not matter which thread
        // the callback runs on.
        std::lock_guard<std::mutex> hold(lock);
        run.lines.push_back(line);
      },
      cancel);
  std::lock_guard<std::mutex> hold(lock);
  run.exit_code = code;
  return run;
}

// The parameters are captured by copy because the caller's may be gone while the thread still
// runs. The thread starts during initialisation and uses result_ and abandon_, so both must be
// declared before thread_.
BackgroundRun::BackgroundRun(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                             const std::filesystem::path& working_folder)
    : thread_([this, program, arguments, working_folder] {
        result_ = RunProgram(program, arguments, working_folder, {}, [this] { return abandon_.load(); });
      }) {}

// The flag goes first so that the cancel function answers true; the join is needed because
// destroying a joinable thread terminates the process.
BackgroundRun::~BackgroundRun() {
  abandon_.store(true);
  if (thread_.joinable()) thread_.join();
}

// The thread writes result_, so it is read only after the join. A second call skips the join and
// returns the same result.
ProgramRun BackgroundRun::Wait() {
  if (thread_.joinable()) thread_.join();
  return result_;
}

// A missing logs folder gives an empty list. Sorting by path puts the logs in order of their start
// stamps.
std::vector<std::vector<std::string>> SessionLogs(const std::filesystem::path& game_folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(game_folder / "logs", error)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<std::vector<std::string>> logs;
  for (const auto& file : files) logs.push_back(SplitLines(testing_support::ReadFile(file)));
  return logs;
}

// Looks at least once, even with a limit of zero. The whole line must match, and one left by an
// earlier session in the same folder counts too.
bool WaitForLogLine(const std::filesystem::path& game_folder, const std::string& line, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  do {
    for (const auto& log : SessionLogs(game_folder)) {
      if (std::find(log.begin(), log.end(), line) != log.end()) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

}  // namespace payload_testing
