/*
 * Copies the process's environment block into separate strings; the handle frees the block on
 * return.
 */
#include <windows.h>

#include "launcher/platform/environment.h"
#include "launcher/platform/unique_handle_win32.h"

namespace launcher {
namespace {

struct EnvironmentBlockTraits {
  using Type = wchar_t*;
  static Type Empty() { return nullptr; }
  static void Close(Type block) { ::FreeEnvironmentStringsW(block); }
};

}  // namespace

std::vector<std::wstring> EnvironmentStrings() {
  std::vector<std::wstring> entries;
  const BasicUniqueHandle<EnvironmentBlockTraits> block(GetEnvironmentStringsW());
  // A failed call gives an empty list.
  if (!block) return entries;
  // One NUL after each entry, one more after the last.
  for (const wchar_t* entry = block.Get(); *entry != L'\0'; entry += entries.back().size() + 1) {
    // The loop steps by this copy's length: "A=b" moves it on 4 characters.
    entries.emplace_back(entry);
  }
  return entries;
}

}  // namespace launcher
