// The self-update end to end, from outside the launcher, as a player's machine sees it:
//   orvane_update_probe <Orvane.exe of the test configuration> <tar.exe> <work folder> <ready-file> <go-file>
// With "none" for <tar.exe> the prefix has no tar.exe, as under Proton: the launcher unpacks the
// package, deflated as a real release's is, itself.
// It makes a launcher folder with an older copy of the launcher, a package of a newer one (the same
// build with other bytes appended, so the two files differ), and serves the package and a release
// listing it from loopback. Then it starts the launcher with --update and checks that it installs
// the release, restarts itself with --updated from the new file, ends, and that the new process,
// which is then the one running, removes the old files. Once the new launcher has checked again and
// so holds the state UpdateAvailable (the release is newer than the version both builds carry),
// the probe writes <ready-file> and waits for <go-file> (the Linux side takes a screenshot), then
// closes the window and expects exit code 0. Prints one line per failed check.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "launcher/platform/unique_handle_win32.h"
#include "launcher/platform/wide_text_win32.h"
#include "launcher/settings/folders.h"
#include "launcher/tools/sha256.h"
#include "testing/compressed_files.h"
#include "testing/http_server.h"
#include "testing/release_json.h"
#include "testing/stored_zip_writer.h"
#include "testing/temp_dir.h"

namespace {

using launcher::UniqueHandle;
namespace fs = std::filesystem;

int failures = 0;

void Fail(const std::string& what) {
  std::printf("FAIL: %s\n", what.c_str());
  std::fflush(stdout);
  ++failures;
}

// The launcher build with `mark` appended: Windows loads a program whatever follows its image.
void CopyMarked(const fs::path& launcher, const fs::path& to, const std::string& mark) {
  fs::create_directories(to.parent_path());
  fs::copy_file(launcher, to, fs::copy_options::overwrite_existing);
  std::ofstream(to, std::ios::binary | std::ios::app) << "\n" << mark << "\n";
}

struct Start {
  DWORD pid = 0;
  fs::path program;
  std::wstring command_line;
};

// The lines the test configuration appends at each start: pid, program file, command line.
std::vector<Start> ReadStarts(const fs::path& log) {
  std::vector<Start> starts;
  std::ifstream in(log, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string pid, program, command_line;
    if (!std::getline(fields, pid, '\t') || !std::getline(fields, program, '\t')) continue;
    std::getline(fields, command_line);
    starts.push_back({static_cast<DWORD>(std::stoul(pid)), fs::path(launcher::WideFromUtf8(program)),
                      launcher::WideFromUtf8(command_line)});
  }
  return starts;
}

template <typename Condition>
bool WaitFor(int seconds, Condition condition) {
  for (int i = 0; i < seconds * 10; ++i) {
    if (condition()) return true;
    Sleep(100);
  }
  return condition();
}

BOOL CALLBACK CloseWindowsOf(HWND window, LPARAM pid) {
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == static_cast<DWORD>(pid) && IsWindowVisible(window)) PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}

UniqueHandle StartLauncher(const fs::path& program) {
  std::wstring command_line = L"\"" + program.wstring() + L"\" --update";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      program.parent_path().c_str(), &startup, &started)) {
    return UniqueHandle();
  }
  UniqueHandle thread(started.hThread);
  return UniqueHandle(started.hProcess);
}

DWORD ExitCodeWithin(HANDLE process, DWORD milliseconds) {
  if (WaitForSingleObject(process, milliseconds) != WAIT_OBJECT_0) return STILL_ACTIVE;
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  return code;
}

// The system's tar.exe is where the launcher looks for it; Wine has none, so the stand-in goes there
// (or, for "none", whatever an earlier run put there goes).
void PlaceSystemTar(const fs::path& tar) {
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  if (tar == L"none") {
    std::error_code error;
    fs::remove(fs::path(system) / "tar.exe", error);
    if (fs::exists(fs::path(system) / "tar.exe")) Fail("the prefix's tar.exe could not be removed");
    return;
  }
  fs::copy_file(tar, fs::path(system) / "tar.exe", fs::copy_options::overwrite_existing);
}

// After the restart: the new launcher runs from the folder's Orvane.exe, which is the new file,
// and its clean-up removes what the install kept of the old one.
void CheckTheNewLauncher(const fs::path& folder, const Start& first, const Start& second,
                         const std::string& new_digest) {
  std::error_code error;
  if (second.pid == first.pid) Fail("the second start is the same process");
  if (!fs::equivalent(second.program, folder / "Orvane.exe", error)) {
    Fail("the restarted launcher runs from " + launcher::Utf8FromWide(second.program.wstring()));
  }
  if (second.command_line.find(L" --updated") == std::wstring::npos) {
    Fail("the restarted launcher's command line lacks --updated: " + launcher::Utf8FromWide(second.command_line));
  }
  if (launcher::Sha256File(folder / "Orvane.exe", {}) != new_digest) Fail("Orvane.exe is not the new release's");
  if (testing_support::ReadFile(folder / "payload" / "marker.txt") != "new payload") Fail("payload is not the new one");
  const bool cleaned = WaitFor(20, [&] {
    return !fs::exists(folder / "Orvane.exe.old") && !fs::exists(folder / "payload.old") &&
           !fs::exists(folder / ".Orvane-update");
  });
  if (!cleaned) Fail("the .old entries or the staging folder are still there 20 s after the restart");
  if (fs::exists(launcher::DataFolder() / "updates" / "Orvane-1.2.0.zip")) Fail("the downloaded package was kept");
}

int Run(const fs::path& launcher_build, const fs::path& tar, const fs::path& work, const fs::path& ready,
        const fs::path& go) {
  fs::remove_all(work);
  const fs::path folder = work / "launcher";
  CopyMarked(launcher_build, folder / "Orvane.exe", "old build");
  testing_support::WriteFile(folder / "payload" / "marker.txt", "old payload");
  CopyMarked(launcher_build, work / "new" / "Orvane.exe", "new build");
  const fs::path package = work / "served" / "Orvane-1.2.0.zip";
  fs::create_directories(package.parent_path());
  if (tar == L"none") {
    testing_support::WriteDeflatedZip(package,
                                      {{"Orvane/", ""},
                                       {"Orvane/Orvane.exe", testing_support::ReadFile(work / "new" / "Orvane.exe")},
                                       {"Orvane/payload/", ""},
                                       {"Orvane/payload/marker.txt", "new payload"}});
  } else {
    testing_support::StoredZipWriter zip(package);
    zip.AddFolder("Orvane/");
    zip.AddFileFrom("Orvane/Orvane.exe", work / "new" / "Orvane.exe", 0755);
    zip.AddFolder("Orvane/payload/");
    zip.AddFile("Orvane/payload/marker.txt", "new payload");
    zip.Finish();
  }
  PlaceSystemTar(tar);
  fs::remove(launcher::DataFolder() / "launcher.ini");  // update checks on, no install folder of a last run

  testing_support::HttpServer server;
  server.Serve("/download/Orvane-1.2.0.zip", testing_support::ServedFile(package));
  testing_support::FakeRelease release;
  release.assets = {{"Orvane-1.2.0.zip", server.Url("/download/Orvane-1.2.0.zip"), fs::file_size(package),
                     testing_support::ListedDigest(launcher::Sha256File(package, {}))}};
  testing_support::ServeRelease(server, work / "served", testing_support::ReleaseJson(release));
  SetEnvironmentVariableW(L"ORVANE_TEST_RELEASE_API", launcher::WideFromUtf8(server.Url("")).c_str());
  const fs::path starts_log = work / "starts.log";
  SetEnvironmentVariableW(L"ORVANE_TEST_START_LOG", starts_log.wstring().c_str());

  const UniqueHandle first_process = StartLauncher(folder / "Orvane.exe");
  if (!first_process) {
    Fail("could not start the launcher");
    return 1;
  }
  const DWORD first_exit = ExitCodeWithin(first_process.Get(), 180000);
  if (first_exit == STILL_ACTIVE) {
    Fail("the launcher did not end within 3 minutes of being started with --update");
    TerminateProcess(first_process.Get(), 99);
    return 1;
  }
  if (first_exit != 0) Fail("the updated launcher ended with exit code " + std::to_string(first_exit));
  std::vector<Start> starts;
  WaitFor(60, [&] { return (starts = ReadStarts(starts_log)).size() >= 2; });
  if (starts.size() != 2) {
    Fail("the launcher started " + std::to_string(starts.size()) + " times, expected twice");
    return 1;
  }
  const UniqueHandle second_process(
      OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, starts[1].pid));
  if (!second_process || WaitForSingleObject(second_process.Get(), 0) != WAIT_TIMEOUT) {
    Fail("the restarted launcher is not running");
    return 1;
  }
  CheckTheNewLauncher(folder, starts[0], starts[1], launcher::Sha256File(work / "new" / "Orvane.exe", {}));

  // The new launcher checks at its start too and finds the release newer than its own version, but
  // without --update it only offers it: the screenshot shows that state.
  if (!WaitFor(60, [&] { return server.Requests(testing_support::kLatestReleasePath) >= 2; })) {
    Fail("the restarted launcher did not check for releases");
  }
  Sleep(2000);
  std::ofstream(ready) << starts[1].pid << "\n";
  WaitFor(120, [&] { return fs::exists(go); });
  if (server.Requests("/download/Orvane-1.2.0.zip") != 1) Fail("the package was not downloaded exactly once");

  EnumWindows(CloseWindowsOf, static_cast<LPARAM>(starts[1].pid));
  const DWORD second_exit = ExitCodeWithin(second_process.Get(), 30000);
  if (second_exit == STILL_ACTIVE) {
    Fail("the restarted launcher did not end within 30 s of WM_CLOSE");
    TerminateProcess(second_process.Get(), 99);
  } else if (second_exit != 0) {
    Fail("the restarted launcher ended with exit code " + std::to_string(second_exit));
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: orvane_update_probe <Orvane.exe> <tar.exe> <work folder> <ready-file> <go-file>\n");
    return 2;
  }
  const int result = Run(argv[1], argv[2], argv[3], argv[4], argv[5]);
  if (result == 0) std::printf("self-update checks passed\n");
  return result;
}
