// The test configuration of Orvane.exe (never shipped): the release API comes from the variable
// ORVANE_TEST_RELEASE_API, for example http://127.0.0.1:PORT, so that the end-to-end test can offer
// the launcher a release from its loopback server. Without a readable address there is no API at
// all, and the check fails as it does offline: this build never asks GitHub.
//
// Its release key is the text in ORVANE_TEST_RELEASE_KEY, so that the test can sign releases with
// a key it made; without the variable it is a development build.
//
// The same configuration also reports each start: when ORVANE_TEST_START_LOG names a file, the
// process appends "<process id> TAB <program file> TAB <command line>" to it before anything else
// runs, so that the test can tell which launcher process runs from which file. When
// ORVANE_TEST_STATUS_LOG names a file, every text the updater shows is appended to it as a line.
#include <windows.h>

#include <fstream>
#include <optional>
#include <string>

#include "launcher/platform/wide_text_win32.h"
#include "launcher/settings/folders.h"
#include "launcher/update/launcher_release_api.h"

namespace launcher {
namespace {

std::optional<std::wstring> Variable(const wchar_t* name) {
  wchar_t value[2048];
  const DWORD length = GetEnvironmentVariableW(name, value, static_cast<DWORD>(std::size(value)));
  if (length == 0 || length >= std::size(value)) return std::nullopt;
  return std::wstring(value, length);
}

struct StartLog {
  StartLog() {
    const std::optional<std::wstring> file = Variable(L"ORVANE_TEST_START_LOG");
    if (!file) return;
    std::ofstream out(std::filesystem::path(*file), std::ios::binary | std::ios::app);
    out << GetCurrentProcessId() << '\t' << Utf8FromWide(RunningExecutablePath().wstring()) << '\t'
        << Utf8FromWide(GetCommandLineW()) << '\n';
  }
};
const StartLog start_log;

}  // namespace

std::string LauncherReleaseKey() {
  const std::optional<std::wstring> key = Variable(L"ORVANE_TEST_RELEASE_KEY");
  return key ? Utf8FromWide(*key) : std::string();
}

StatusWatchFn LauncherStatusWatch() {
  const std::optional<std::wstring> file = Variable(L"ORVANE_TEST_STATUS_LOG");
  if (!file) return {};
  return [log = std::filesystem::path(*file)](const std::string& text, float) {
    std::ofstream(log, std::ios::binary | std::ios::app) << text << '\n';
  };
}

ReleaseApi LauncherReleaseApi() {
  const std::optional<std::wstring> base = Variable(L"ORVANE_TEST_RELEASE_API");
  const std::optional<ReleaseApi> api = base ? ParseReleaseApi(Utf8FromWide(*base)) : std::nullopt;
  return api ? *api : ReleaseApi{false, "", 0, ""};
}

}  // namespace launcher
