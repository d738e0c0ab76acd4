/*
 * Does the platform work of the test child with Win32 calls: it starts copies of the running
 * program, controls which handles they inherit, lists the environment and holds a file open
 * without sharing. Both public start functions go through Start, which passes on this process's
 * standard handles and does not wait for the child. KeepOutputFromChildren affects only processes
 * created after it is called.
 */
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "launcher/platform/unique_handle_win32.h"
#include "launcher/platform/utf8.h"
#include "testing/child/child_platform.h"

namespace test_child {
namespace {

struct EnvironmentStringsTraits {
  using Type = wchar_t*;
  static Type Empty() { return nullptr; }
  static void Close(Type block) { FreeEnvironmentStringsW(block); }
};

// wchar_t is one UTF-16 unit on Windows, so the copy into a u16string keeps surrogate pairs
// intact.
std::string Narrow(const wchar_t* text) {
  const std::wstring wide(text);
  return launcher::Utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
}

}  // namespace

// In text mode the C runtime would turn each "\n" into "\r\n", so this has to run before the first
// write.
void PrepareOutput() { _setmode(_fileno(stdout), _O_BINARY); }

long OwnProcessId() { return static_cast<long>(GetCurrentProcessId()); }

namespace {

bool Start(const char* mode, DWORD extra_flags) {
  wchar_t self[MAX_PATH];
  if (GetModuleFileNameW(nullptr, self, MAX_PATH) == 0) return false;
  // CreateProcessW gets no program name below and takes it from the first word of this line, so
  // the quotes keep a path with spaces whole. The mode follows unquoted and is widened byte by
  // byte, which suits plain ASCII words.
  std::wstring line = L"\"" + std::wstring(self) + L"\" ";
  for (const char* c = mode; *c != '\0'; ++c) line.push_back(static_cast<wchar_t>(*c));
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW | extra_flags, nullptr, nullptr,
                      &startup, &info)) {
    return false;
  }
  // Owning both handles closes them on return. That does not end the child, which runs on by
  // itself.
  const launcher::UniqueHandle process(info.hProcess);
  const launcher::UniqueHandle thread(info.hThread);
  return true;
}

}  // namespace

bool StartSelf(const char* mode) { return Start(mode, 0); }

bool StartSelfInOwnGroup(const char* mode) { return Start(mode, CREATE_NEW_PROCESS_GROUP); }

// The runner hands us one handle as both outputs; closing the C streams closes it.
void ReleaseOutput() {
  std::fclose(stdout);
  std::fclose(stderr);
}

void KeepOutputFromChildren() {
  SetHandleInformation(GetStdHandle(STD_OUTPUT_HANDLE), HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(GetStdHandle(STD_ERROR_HANDLE), HANDLE_FLAG_INHERIT, 0);
}

std::vector<std::string> EnvironmentEntries() {
  std::vector<std::string> entries;
  const launcher::BasicUniqueHandle<EnvironmentStringsTraits> block(GetEnvironmentStringsW());
  // The block is a run of NUL-terminated strings ended by an empty one: "A=1", "B=2", "" gives two
  // entries. Adding 1 to the length steps over each terminator.
  for (const wchar_t* entry = block.Get(); entry != nullptr && *entry != L'\0'; entry += wcslen(entry) + 1) {
    entries.push_back(Narrow(entry));
  }
  return entries;
}

bool HoldFile(const char* path, const std::function<void()>& while_held) {
  // Share mode 0 makes other attempts to open the file for reading or writing fail until the
  // handle closes, which happens after while_held returns.
  const launcher::UniqueFileHandle file(CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return false;
  while_held();
  return true;
}

}  // namespace test_child
