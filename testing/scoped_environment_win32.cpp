/*
 * Saves a variable's old value, sets the new one and undoes that on destruction, converting
 * between UTF-8 and the wide text Windows takes.
 */
#include <windows.h>

#include "launcher/platform/wide_text_win32.h"
#include "testing/scoped_environment.h"

namespace testing_support {

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name, const std::string& value)
    : name_(std::move(name)) {
  const std::wstring wide_name = launcher::WideFromUtf8(name_);
  // With no buffer the call returns the size including the terminating null, and 0 for an absent
  // variable: "abc" gives 4, an empty value 1.
  const DWORD length = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
  if (length > 0) {
    std::wstring old(length, L'\0');
    // The second call returns the length without the null, so "abc" is cut from 4 to 3.
    old.resize(GetEnvironmentVariableW(wide_name.c_str(), old.data(), length));
    old_value_ = launcher::Utf8FromWide(old);
  }
  SetEnvironmentVariableW(wide_name.c_str(), launcher::WideFromUtf8(value).c_str());
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
  const std::wstring wide_name = launcher::WideFromUtf8(name_);
  // A null value removes the variable; the converted text lives until the call is over.
  SetEnvironmentVariableW(wide_name.c_str(), old_value_ ? launcher::WideFromUtf8(*old_value_).c_str() : nullptr);
}

}  // namespace testing_support
