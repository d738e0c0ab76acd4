#include <windows.h>

#include <stdio.h>

#include <memory>
#include <string>

#include "upscalers/log.h"

namespace upscalers {
namespace {

struct FileCloser {
  void operator()(FILE* file) const { fclose(file); }
};
using UniqueFile = std::unique_ptr<FILE, FileCloser>;

// The temporary folder as the system reports it, with its trailing backslash; empty if unknown.
std::wstring TempFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  if (length == 0 || length > MAX_PATH) return {};
  return std::wstring(buffer, length);
}

}  // namespace

void Log(const char* message) {
  OutputDebugStringA(message);
  const std::wstring temp = TempFolder();
  if (temp.empty()) return;
  // Opened for each message so that a crash loses nothing and nothing stays open between frames.
  // Appending fails, as it should, when the Orvane folder does not exist.
  UniqueFile file(_wfopen((temp + L"Orvane\\rf2_upscalers.log").c_str(), L"a"));
  if (!file) return;
  fputs(message, file.get());
}

}  // namespace upscalers
