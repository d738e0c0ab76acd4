#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "launcher/settings/folders.h"

namespace launcher {
namespace {

// The environment block Windows (and Wine) gives every process names the same folders; it comes
// from the user's profile, not from the known-folder lookup, so it is an independent witness.
std::filesystem::path FromEnvironment(const wchar_t* name) {
  wchar_t value[1024] = {};
  const DWORD length = GetEnvironmentVariableW(name, value, 1024);
  return length == 0 || length >= 1024 ? std::filesystem::path() : std::filesystem::path(value);
}

void ExpectSameFolder(const std::filesystem::path& found, const std::filesystem::path& witness) {
  ASSERT_FALSE(witness.empty()) << "the environment names no such folder";
  EXPECT_TRUE(found.is_absolute()) << found;
  EXPECT_TRUE(std::filesystem::is_directory(found)) << found;
  std::error_code error;
  EXPECT_TRUE(std::filesystem::equivalent(found, witness, error)) << found << " is not " << witness;
}

TEST(FoldersWin32, KnownFoldersAreTheUsersOwn) {
  ExpectSameFolder(LocalAppDataFolder(), FromEnvironment(L"LOCALAPPDATA"));
  ExpectSameFolder(ProfileFolder(), FromEnvironment(L"USERPROFILE"));
  EXPECT_EQ(DataFolder(), LocalAppDataFolder() / "Orvane");
  EXPECT_EQ(SettingsPath(), LocalAppDataFolder() / "Orvane" / "launcher.ini");
  EXPECT_EQ(DefaultInstallFolder(), ProfileFolder() / "Games" / "Orvane");
}

// The tests run as orvane_tests.exe, with the child program the process tests start beside it.
TEST(FoldersWin32, RunningExecutableIsThisProgram) {
  const std::filesystem::path exe = RunningExecutablePath();
  EXPECT_TRUE(exe.is_absolute()) << exe;
  EXPECT_EQ(exe.filename(), "orvane_tests.exe");
  EXPECT_TRUE(std::filesystem::is_regular_file(exe)) << exe;
  EXPECT_EQ(ExeFolder(), exe.parent_path());
  EXPECT_TRUE(std::filesystem::is_regular_file(ExeFolder() / "orvane_test_child.exe")) << ExeFolder();
  EXPECT_EQ(PayloadFolder(), exe.parent_path() / "payload");
}

}  // namespace
}  // namespace launcher
