#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include "launcher/platform/elevated_start.h"
#include "launcher/platform/unique_handle_win32.h"

namespace launcher {
namespace {

// The shell may hand the request to extensions it reaches through COM, so the calling thread (the
// build's worker) has COM for the length of the call. A thread that already had it keeps it.
class ComForThisCall {
 public:
  ComForThisCall() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComForThisCall() {
    if (initialised_) CoUninitialize();
  }
  ComForThisCall(const ComForThisCall&) = delete;
  ComForThisCall& operator=(const ComForThisCall&) = delete;

 private:
  bool initialised_;
};

}  // namespace

bool RunElevatedAndWait(const std::filesystem::path& program, const std::wstring& parameters) {
  const ComForThisCall com;
  const std::wstring file = program.wstring();
  SHELLEXECUTEINFOW info = {};
  info.cbSize = sizeof(info);
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.lpVerb = L"runas";
  info.lpFile = file.c_str();
  info.lpParameters = parameters.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExW(&info)) return false;
  const UniqueHandle process(info.hProcess);
  if (!process) return false;
  WaitForSingleObject(process.Get(), INFINITE);
  return true;
}

}  // namespace launcher
