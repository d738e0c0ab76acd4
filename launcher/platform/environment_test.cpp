/*
 * Checks the lookup against a hand-made list of awkward entries, then against the running
 * process's own environment, where a variable set by the test must come back unchanged.
 */
#include "launcher/platform/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace launcher {
namespace {

TEST(Environment, ValuesAreFoundByName) {
  const std::vector<std::wstring> environment = {L"=C:=C:\\Games", L"PATH=/usr/bin", L"EMPTY=", L"A=b=c", L"NOEQUALS"};
  EXPECT_EQ(FindEnvironmentValue(environment, L"PATH"), std::wstring(L"/usr/bin"));
  EXPECT_EQ(FindEnvironmentValue(environment, L"EMPTY"), std::wstring());  // set, though empty
  EXPECT_EQ(FindEnvironmentValue(environment, L"A"), std::wstring(L"b=c"));
  EXPECT_FALSE(FindEnvironmentValue(environment, L"C:").has_value());  // a drive's folder is no variable
  EXPECT_FALSE(FindEnvironmentValue(environment, L"NOEQUALS").has_value());
  // The start of a longer name is no match, since the lengths differ.
  EXPECT_FALSE(FindEnvironmentValue(environment, L"PAT").has_value());
#ifdef _WIN32
  EXPECT_EQ(FindEnvironmentValue(environment, L"Path"), std::wstring(L"/usr/bin"));
#else
  EXPECT_FALSE(FindEnvironmentValue(environment, L"Path").has_value());
#endif
}

TEST(Environment, TheProcessesOwnVariablesAreListed) {
#ifdef _WIN32
  // The C runtime passes this change on to the process environment, which GetEnvironmentStringsW
  // reads.
  ASSERT_EQ(_wputenv_s(L"ORVANE_ENVIRONMENT_TEST", L"v\u00e4lue"), 0);
  const std::wstring expected = L"v\u00e4lue";
#else
  // The bytes C3 A4 are UTF-8 for U+00E4, so widening byte by byte would fail here.
  ASSERT_EQ(setenv("ORVANE_ENVIRONMENT_TEST", "v\xC3\xA4lue", 1), 0);
  const std::wstring expected = L"v\u00e4lue";
#endif
  EXPECT_EQ(FindEnvironmentValue(EnvironmentStrings(), L"ORVANE_ENVIRONMENT_TEST"), expected);
}

}  // namespace
}  // namespace launcher
