// The self-update end to end, from outside the launcher, as a player's machine sees it:
//   orvane_update_probe <Orvane.exe of the test configuration> <tar.exe> <work folder> <ready-file> <go-file>
// Each case makes a launcher folder with an older copy of the launcher, a package of a newer one
// (the same build with other bytes appended, so the two files differ), and serves the package and
// a release listing it from loopback, then starts the launcher with --update. The test
// configuration takes its release key from ORVANE_TEST_RELEASE_KEY: the probe makes a key with
// CNG and signs with it.
//  - With the key, a release without a signature and one signed by another key are refused: the
//    updater shows the refusal's text (ORVANE_TEST_STATUS_LOG records it), the launcher's folder
//    is byte-identical, nothing restarts, and the window closes with exit code 0.
//  - Without a key (a development build), the unsigned release installs and the launcher restarts.
//  - With the key, the signed release installs: the launcher restarts itself with --updated from
//    the new file and ends, and the new process, which is then the one running, removes the old
//    files. Once it has checked again and so holds the state UpdateAvailable (the release is newer
//    than the version both builds carry), the probe writes <ready-file> and waits for <go-file>
//    (the Linux side takes a screenshot), then closes the window and expects exit code 0.
// With "none" for <tar.exe> the prefix has no tar.exe, as under Proton: the launcher unpacks the
// package, deflated as a real release's is, itself.
// Prints one line per failed check.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "launcher/platform/unique_handle_win32.h"
#include "launcher/platform/wide_text_win32.h"
#include "launcher/settings/folders.h"
#include "launcher/tools/ecdsa_p256_signer.h"
#include "launcher/tools/sha256.h"
#include "launcher/update/release_signature.h"
#include "testing/compressed_files.h"
#include "testing/folder_tree.h"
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

// Whether this run's prefix has no tar.exe: the package is then deflated, as a real release's is.
bool without_tar = false;

// The system's tar.exe is where the launcher looks for it; Wine has none, so the stand-in goes there
// (or, for "none", whatever an earlier run put there goes).
void PlaceSystemTar(const fs::path& tar) {
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  without_tar = tar == L"none";
  if (without_tar) {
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

// One case: its own folders below the work folder, and its own loopback server offering the
// release.
struct UpdateCase {
  explicit UpdateCase(const fs::path& case_work) : work(case_work), folder(case_work / "launcher") {}
  fs::path work;
  fs::path folder;  // the launcher's
  fs::path package;
  testing_support::HttpServer server;
};

std::string SignatureOf(const fs::path& file, const launcher::P256KeyPair& key) {
  const std::optional<launcher::Sha256Digest> digest = launcher::Sha256FileDigest(file, {});
  const std::optional<launcher::P256Signature> signature = digest ? launcher::P256Sign(key, *digest) : std::nullopt;
  if (!signature) Fail("CNG did not sign " + launcher::Utf8FromWide(file.wstring()));
  return signature ? launcher::SignatureFileText(*signature) : std::string();
}

// The old launcher in the case's folder, the new one's package, and a release listing the package
// and, when `signer` is given, its signature by that key.
void Offer(UpdateCase& c, const fs::path& launcher_build, const std::optional<launcher::P256KeyPair>& signer) {
  fs::remove_all(c.work);
  CopyMarked(launcher_build, c.folder / "Orvane.exe", "old build");
  testing_support::WriteFile(c.folder / "payload" / "marker.txt", "old payload");
  CopyMarked(launcher_build, c.work / "new" / "Orvane.exe", "new build");
  c.package = c.work / "served" / "Orvane-1.2.0.zip";
  fs::create_directories(c.package.parent_path());
  if (without_tar) {
    testing_support::WriteDeflatedZip(c.package,
                                      {{"Orvane/", ""},
                                       {"Orvane/Orvane.exe", testing_support::ReadFile(c.work / "new" / "Orvane.exe")},
                                       {"Orvane/payload/", ""},
                                       {"Orvane/payload/marker.txt", "new payload"}});
  } else {
    testing_support::StoredZipWriter zip(c.package);
    zip.AddFolder("Orvane/");
    zip.AddFileFrom("Orvane/Orvane.exe", c.work / "new" / "Orvane.exe", 0755);
    zip.AddFolder("Orvane/payload/");
    zip.AddFile("Orvane/payload/marker.txt", "new payload");
    zip.Finish();
  }
  c.server.Serve("/download/Orvane-1.2.0.zip", testing_support::ServedFile(c.package));
  testing_support::FakeRelease release;
  release.assets = {{"Orvane-1.2.0.zip", c.server.Url("/download/Orvane-1.2.0.zip"), fs::file_size(c.package),
                     testing_support::ListedDigest(launcher::Sha256File(c.package, {}))}};
  if (signer) {
    fs::path signature = c.package;
    signature += ".sig";
    testing_support::WriteFile(signature, SignatureOf(c.package, *signer));
    c.server.Serve("/download/Orvane-1.2.0.zip.sig", testing_support::ServedFile(signature));
    release.assets.push_back({"Orvane-1.2.0.zip.sig", c.server.Url("/download/Orvane-1.2.0.zip.sig"),
                              fs::file_size(signature),
                              testing_support::ListedDigest(launcher::Sha256File(signature, {}))});
  }
  testing_support::ServeRelease(c.server, c.work / "served", testing_support::ReleaseJson(release));
}

// What the test configuration of the launcher started next reads: this case's server, logs and
// release key (none: a development build). The updates of an earlier case are gone.
void PointTheLauncherAt(const UpdateCase& c, const std::optional<launcher::P256PublicKey>& key) {
  SetEnvironmentVariableW(L"ORVANE_TEST_RELEASE_API", launcher::WideFromUtf8(c.server.Url("")).c_str());
  SetEnvironmentVariableW(L"ORVANE_TEST_START_LOG", (c.work / "starts.log").wstring().c_str());
  SetEnvironmentVariableW(L"ORVANE_TEST_STATUS_LOG", (c.work / "status.log").wstring().c_str());
  SetEnvironmentVariableW(L"ORVANE_TEST_RELEASE_KEY",
                          key ? launcher::WideFromUtf8(launcher::ReleaseKeyText(*key)).c_str() : nullptr);
  std::error_code ignored;
  fs::remove_all(launcher::DataFolder() / "updates", ignored);
}

std::vector<std::string> StatusLines(const UpdateCase& c) {
  std::vector<std::string> lines;
  std::ifstream in(c.work / "status.log", std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Closes the windows of a running launcher and expects it to end with exit code 0.
void CloseAndExpectExitZero(HANDLE process, const std::string& what) {
  EnumWindows(CloseWindowsOf, static_cast<LPARAM>(GetProcessId(process)));
  const DWORD exit_code = ExitCodeWithin(process, 30000);
  if (exit_code == STILL_ACTIVE) {
    Fail(what + " did not end within 30 s of WM_CLOSE");
    TerminateProcess(process, 99);
  } else if (exit_code != 0) {
    Fail(what + " ended with exit code " + std::to_string(exit_code));
  }
}

// A build with the key refuses the release: it shows `text`, keeps the launcher's folder exactly
// as it was, does not restart, and closes as usual.
void CheckRefused(const std::string& name, const fs::path& launcher_build, const fs::path& work,
                  const launcher::P256PublicKey& key, const std::optional<launcher::P256KeyPair>& signer,
                  const std::string& text) {
  UpdateCase c(work / name);
  Offer(c, launcher_build, signer);
  const std::map<std::string, std::string> before = testing_support::FolderTree(c.folder);
  PointTheLauncherAt(c, key);
  const UniqueHandle process = StartLauncher(c.folder / "Orvane.exe");
  if (!process) {
    Fail(name + ": could not start the launcher");
    return;
  }
  // Until the text shows, or the launcher ends (as one that installed the release does).
  bool shown = false;
  WaitFor(120, [&] {
    const std::vector<std::string> lines = StatusLines(c);
    shown = !lines.empty() && lines.back() == text;
    return shown || WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0;
  });
  if (!shown) {
    const std::vector<std::string> lines = StatusLines(c);
    Fail(name + ": the updater did not show \"" + text + "\" within 2 minutes; its last text: \"" +
         (lines.empty() ? std::string() : lines.back()) + "\"");
  }
  CloseAndExpectExitZero(process.Get(), name + ": the launcher");
  if (ReadStarts(c.work / "starts.log").size() != 1) Fail(name + ": the launcher restarted");
  if (testing_support::FolderTree(c.folder) != before) Fail(name + ": the launcher's folder changed");
  if (fs::exists(launcher::DataFolder() / "updates" / "Orvane-1.2.0.zip.sig")) Fail(name + ": the signature was kept");
}

// The launcher installs the release, restarts from the new file and ends; returns the handle of
// the restarted launcher (empty after a failure that is reported).
UniqueHandle CheckInstalled(const std::string& name, UpdateCase& c, const std::optional<launcher::P256PublicKey>& key) {
  PointTheLauncherAt(c, key);
  const UniqueHandle first_process = StartLauncher(c.folder / "Orvane.exe");
  if (!first_process) {
    Fail(name + ": could not start the launcher");
    return UniqueHandle();
  }
  const DWORD first_exit = ExitCodeWithin(first_process.Get(), 180000);
  if (first_exit == STILL_ACTIVE) {
    Fail(name + ": the launcher did not end within 3 minutes of being started with --update");
    TerminateProcess(first_process.Get(), 99);
    return UniqueHandle();
  }
  if (first_exit != 0) Fail(name + ": the updated launcher ended with exit code " + std::to_string(first_exit));
  std::vector<Start> starts;
  WaitFor(60, [&] { return (starts = ReadStarts(c.work / "starts.log")).size() >= 2; });
  if (starts.size() != 2) {
    Fail(name + ": the launcher started " + std::to_string(starts.size()) + " times, expected twice");
    return UniqueHandle();
  }
  UniqueHandle second_process(
      OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, starts[1].pid));
  if (!second_process || WaitForSingleObject(second_process.Get(), 0) != WAIT_TIMEOUT) {
    Fail(name + ": the restarted launcher is not running");
    return UniqueHandle();
  }
  CheckTheNewLauncher(c.folder, starts[0], starts[1], launcher::Sha256File(c.work / "new" / "Orvane.exe", {}));
  return second_process;
}

int Run(const fs::path& launcher_build, const fs::path& tar, const fs::path& work, const fs::path& ready,
        const fs::path& go) {
  fs::remove_all(work);
  PlaceSystemTar(tar);
  fs::remove(launcher::DataFolder() / "launcher.ini");  // update checks on, no install folder of a last run
  const std::optional<launcher::P256KeyPair> key = launcher::P256GenerateKeyPair();
  const std::optional<launcher::P256KeyPair> other_key = launcher::P256GenerateKeyPair();
  if (!key || !other_key) {
    Fail("CNG did not make the test's release keys");
    return 1;
  }

  CheckRefused("unsigned", launcher_build, work, key->public_key, std::nullopt,
               "Release 1.2.0 is not signed with Orvane's release key, so it was not installed. Get it from the "
               "release page if you trust it.");
  CheckRefused("signed by another key", launcher_build, work, key->public_key, other_key,
               "The download does not carry Orvane's signature. It was not installed.");
  {
    UpdateCase development(work / "development build");
    Offer(development, launcher_build, std::nullopt);
    const UniqueHandle restarted = CheckInstalled("development build", development, std::nullopt);
    if (restarted) CloseAndExpectExitZero(restarted.Get(), "development build: the restarted launcher");
  }

  UpdateCase c(work / "signed");
  Offer(c, launcher_build, key);
  const UniqueHandle second_process = CheckInstalled("signed", c, key->public_key);
  if (!second_process) return 1;
  if (c.server.Requests("/download/Orvane-1.2.0.zip.sig") != 1) Fail("the signature was not downloaded exactly once");

  // The new launcher checks at its start too and finds the release newer than its own version, but
  // without --update it only offers it: the screenshot shows that state.
  if (!WaitFor(60, [&] { return c.server.Requests(testing_support::kLatestReleasePath) >= 2; })) {
    Fail("the restarted launcher did not check for releases");
  }
  Sleep(2000);
  std::ofstream(ready) << GetProcessId(second_process.Get()) << "\n";
  WaitFor(120, [&] { return fs::exists(go); });
  if (c.server.Requests("/download/Orvane-1.2.0.zip") != 1) Fail("the package was not downloaded exactly once");
  CloseAndExpectExitZero(second_process.Get(), "the restarted launcher");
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
