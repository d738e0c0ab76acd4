/*
 * Gets the process's start data from the wide Windows calls and converts it to UTF-8 or a path.
 * The argc and argv of main are ignored.
 */
#include <windows.h>

#include "launcher/platform/wide_text_win32.h"
#include "launcher/tools/command_line_split.h"
#include "testing/standins/common/standin_platform.h"

namespace standin {

std::vector<std::string> Arguments(int, char**) {
  const std::vector<std::wstring> wide = launcher::SplitCommandLine(GetCommandLineW());
  std::vector<std::string> arguments;
  for (std::size_t i = 1; i < wide.size(); ++i) arguments.push_back(launcher::Utf8FromWide(wide[i]));
  return arguments;
}

std::string CommandLine(int, char**) { return launcher::Utf8FromWide(GetCommandLineW()); }

std::filesystem::path PathFromEnvironment(const char* name) {
  const std::wstring wide_name = launcher::WideFromUtf8(name);
  // With no buffer the call returns the length including the closing NUL, or 0 when the variable
  // is not set.
  const DWORD length = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
  if (length == 0) return {};
  std::wstring value(length, L'\0');
  const DWORD written = GetEnvironmentVariableW(wide_name.c_str(), value.data(), length);
  // On success the count leaves out the NUL: a value of 4 characters gives length 5 and written 4.
  // A count not below length means the value did not fit, and the path comes out empty.
  value.resize(written < length ? written : 0);
  return std::filesystem::path(value);
}

long OwnProcessId() { return static_cast<long>(GetCurrentProcessId()); }

}  // namespace standin
