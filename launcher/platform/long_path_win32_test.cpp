#include "launcher/platform/long_path_win32.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

TEST(LongPathWin32Test, ExtendedLengthFormOfDrivesAndShares) {
  const struct {
    const wchar_t* full;
    const wchar_t* extended;
  } cases[] = {
      {L"C:\\Games\\Orvane", L"\\\\?\\C:\\Games\\Orvane"},
      {L"\\\\server\\share\\Orvane", L"\\\\?\\UNC\\server\\share\\Orvane"},
      {L"\\\\?\\C:\\already", L"\\\\?\\C:\\already"},
      {L"\\\\.\\NUL", L"\\\\.\\NUL"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExtendedLengthForm(c.full), c.extended) << c.full;
}

// The prefix turns off Win32's clean-up of the path, so the long form must already be clean.
TEST(LongPathWin32Test, OnlyLongPathsChangeAndThenBecomeAbsoluteAndClean) {
  EXPECT_EQ(Win32Path(L"C:\\a/b\\..\\c"), L"C:\\a/b\\..\\c");
  std::wstring deep = L"C:\\games/.";
  for (int i = 0; i < 6; ++i) deep += L"/" + std::wstring(50, static_cast<wchar_t>(L'a' + i));
  std::wstring expected = L"\\\\?\\C:\\games";
  for (int i = 0; i < 6; ++i) expected += L"\\" + std::wstring(50, static_cast<wchar_t>(L'a' + i));
  ASSERT_GE(deep.size(), kLongPathThreshold);
  EXPECT_EQ(Win32Path(deep), expected);
  EXPECT_EQ(Win32Path(expected), expected);
}

}  // namespace
}  // namespace launcher
