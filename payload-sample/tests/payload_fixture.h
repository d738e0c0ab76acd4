// What the payload's tests share: where the build tree keeps the payload and the sample game,
// a small game folder to recompile, and runs of the real programs.
#ifndef ORVANE_PAYLOAD_SAMPLE_TESTS_PAYLOAD_FIXTURE_H
#define ORVANE_PAYLOAD_SAMPLE_TESTS_PAYLOAD_FIXTURE_H

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "launcher/platform/callbacks.h"

namespace payload_testing {

// Beside the test program, as beside the launcher in a release.
std::filesystem::path PayloadFolder();
std::filesystem::path PortgenPath();     // payload/sdk/bin/portgen.exe
std::filesystem::path SampleGamePath();  // sample-game/rf2.exe, the game built without recompiled code

// A game folder as the launcher's install has it: default.xex of xex_size bytes and a
// default.xexp of patch_size bytes, both filled with a fixed pattern of their own.
void WriteFixtureGame(const std::filesystem::path& game_folder, std::size_t xex_size, std::size_t patch_size);
// Flips one byte of a file in place.
void FlipByte(const std::filesystem::path& file, std::size_t offset);

// Every regular file under folder, by its path relative to folder (generic form), with its bytes.
std::map<std::string, std::string> FilesUnder(const std::filesystem::path& folder);
// The names whose bytes differ between two listings, or that only one of them has.
std::vector<std::string> ChangedNames(const std::map<std::string, std::string>& before,
                                      const std::map<std::string, std::string>& after);

struct ProgramRun {
  int exit_code = -1;
  std::vector<std::string> lines;  // standard output and standard error together
};

// Runs a program to its end. Arguments are quoted whole; none may hold a quote. An empty
// environment inherits ours.
ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& working_folder = {},
                      const std::vector<std::wstring>& environment = {}, const launcher::CancelFn& cancel = {});

// A program the test talks to while it runs, on a thread of its own. Leaving the scope ends it
// (a test that failed half-way does not wait for it).
class BackgroundRun {
 public:
  BackgroundRun(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                const std::filesystem::path& working_folder);
  ~BackgroundRun();
  BackgroundRun(const BackgroundRun&) = delete;
  BackgroundRun& operator=(const BackgroundRun&) = delete;

  ProgramRun Wait();

 private:
  std::atomic<bool> abandon_{false};
  ProgramRun result_;
  std::thread thread_;
};

// The lines of every session log in game_folder/logs, one entry per file, ordered by file name.
std::vector<std::vector<std::string>> SessionLogs(const std::filesystem::path& game_folder);
// Waits until some session log holds exactly this line; false after the time is up.
bool WaitForLogLine(const std::filesystem::path& game_folder, const std::string& line,
                    std::chrono::seconds limit = std::chrono::seconds(30));

// True while another program holds the executable the way a running game does: the exclusive
// flock the launcher's POSIX check tests, or the sharing violation of an exclusive open on Windows.
bool ExecutableInUse(const std::filesystem::path& executable);

}  // namespace payload_testing

#endif
