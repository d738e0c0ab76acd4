#include "launcher/platform/long_path_win32.h"

#include <gtest/gtest.h>

#include <filesystem>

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

// Six folders of 50 letters each after `start`, joined with `separator`: 306 characters more.
std::wstring Deep(std::wstring start, const std::wstring& separator) {
  for (int i = 0; i < 6; ++i) start += separator + std::wstring(50, static_cast<wchar_t>(L'a' + i));
  return start;
}

// What every file call hands Win32. A short path stays as it is (Win32 cleans it up itself); from
// the threshold on, the path is made full and clean (the prefix turns Win32's clean-up off) and
// gets the form for a drive or for a share.
TEST(LongPathWin32Test, EveryLongPathGetsItsExtendedLengthForm) {
  const std::wstring just_short = L"C:\\" + std::wstring(kLongPathThreshold - 4, L'x');
  const std::wstring just_long = just_short + L"x";
  const std::wstring here = std::filesystem::current_path().native();
  const struct {
    std::wstring path;
    std::wstring handed;
  } cases[] = {
      {L"C:\\Games\\Orvane", L"C:\\Games\\Orvane"},
      {L"C:\\a/b\\..\\c", L"C:\\a/b\\..\\c"},
      {just_short, just_short},
      {just_long, L"\\\\?\\" + just_long},
      {Deep(L"D:\\Games", L"\\"), Deep(L"\\\\?\\D:\\Games", L"\\")},
      {Deep(L"C:\\games/.", L"/") + L"\\x\\..", Deep(L"\\\\?\\C:\\games", L"\\")},
      {Deep(L"\\\\server\\share", L"\\"), Deep(L"\\\\?\\UNC\\server\\share", L"\\")},
      {Deep(L"//server/share", L"/"), Deep(L"\\\\?\\UNC\\server\\share", L"\\")},
      {Deep(L"relative", L"\\"), Deep(L"\\\\?\\" + here + L"\\relative", L"\\")},
      {Deep(L"\\\\?\\C:\\already", L"\\"), Deep(L"\\\\?\\C:\\already", L"\\")},
      {Deep(L"\\\\?\\UNC\\server\\share", L"\\"), Deep(L"\\\\?\\UNC\\server\\share", L"\\")},
  };
  for (const auto& c : cases) EXPECT_EQ(Win32Path(c.path), c.handed) << c.path;
  ASSERT_EQ(just_short.size() + 1, kLongPathThreshold);
}

}  // namespace
}  // namespace launcher
