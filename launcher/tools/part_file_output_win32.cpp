#include <windows.h>

#include <algorithm>

#include "launcher/platform/file_calls_win32.h"
#include "launcher/tools/part_file_output.h"

namespace launcher {
namespace {

constexpr std::size_t kMaxWrite = 1u << 30;

HANDLE Handle(std::intptr_t native) { return reinterpret_cast<HANDLE>(native); }

}  // namespace

PartFileOutput::~PartFileOutput() { Close(); }

bool PartFileOutput::Create(const std::filesystem::path& path) {
  Close();
  DeleteFileAt(path);  // a symbolic link is deleted itself, not its target
  // CREATE_NEW fails on anything still at the path; without FILE_FLAG_OPEN_REPARSE_POINT a link
  // that reappeared in between would be followed and its target created.
  UniqueFileHandle file =
      CreateFileAt(path, GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
  if (!file) return false;
  native_ = reinterpret_cast<std::intptr_t>(file.Release());
  return true;
}

bool PartFileOutput::Write(const char* bytes, std::size_t count) {
  while (count > 0) {
    const DWORD piece = static_cast<DWORD>(std::min(count, kMaxWrite));
    DWORD written = 0;
    if (!WriteFile(Handle(native_), bytes, piece, &written, nullptr) || written == 0) return false;
    bytes += written;
    count -= written;
  }
  return true;
}

bool PartFileOutput::Close() {
  if (!is_open()) return false;
  const HANDLE file = Handle(native_);
  native_ = kClosed;
  return CloseHandle(file) != 0;
}

}  // namespace launcher
