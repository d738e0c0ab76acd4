// orvane-cli build where Windows denies access inside Documents, as Windows Security's Controlled
// folder access denies unknown programs: the refusal goes on to say how to allow Orvane. Under
// Wine the Linux side's /sys denies access to whoever runs, so the test points the Documents known
// folder there for its own length (the registry value Windows and Wine read it from) and builds
// into a folder inside it. The run has a reader thread next to the calling one, hence
// "Concurrent".
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "launcher/platform/utf8.h"
#include "launcher/settings/folders.h"
#include "launcher/settings/install_folder_access.h"
#include "testing/cli_runner.h"
#include "testing/fixture_game.h"
#include "testing/temp_dir.h"

namespace cli {
namespace {

constexpr wchar_t kShellFolders[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

// The current user's Documents folder read from `folder` until this ends, then from where it was.
class DocumentsAt {
 public:
  explicit DocumentsAt(const std::wstring& folder) {
    wchar_t value[1024] = {};
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, kShellFolders, L"Personal", RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, value,
                     &size) != ERROR_SUCCESS) {
      return;
    }
    old_ = value;
    ok_ = Set(folder);
  }
  ~DocumentsAt() {
    if (ok_) Set(old_);
  }
  bool ok() const { return ok_; }

 private:
  static bool Set(const std::wstring& folder) {
    return RegSetKeyValueW(HKEY_CURRENT_USER, kShellFolders, L"Personal", REG_EXPAND_SZ, folder.c_str(),
                           static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
  }

  std::wstring old_;
  bool ok_ = false;
};

TEST(ConcurrentBuildCommandWin32, AccessDeniedInsideDocumentsSaysHowToAllowOrvane) {
  const std::filesystem::path denied = L"Z:\\sys\\kernel";
  ASSERT_TRUE(std::filesystem::is_directory(denied));
  testing_support::TempDir temp;
  testing_support::WriteFixtureDiscImage(temp / "game.iso", 64 << 10);
  testing_support::WriteFile(temp / "TU_2", testing_support::FixtureTitleUpdate());
  const std::filesystem::path install = denied / "Orvane";
  testing_support::CliRun run;
  {
    const DocumentsAt documents(denied.wstring());
    ASSERT_TRUE(documents.ok());
    ASSERT_EQ(launcher::ControlledFolders().front(), denied);
    run = testing_support::RunCli(
        {"build", "--install", launcher::PathToUtf8(install), "--game", launcher::PathToUtf8(temp / "game.iso"),
         "--title-update", launcher::PathToUtf8(temp / "TU_2")},
        "orvane-cli-fixtures");
  }
  EXPECT_EQ(run.exit_code, 1) << run.Text();
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.back(),
            launcher::PathToUtf8(install) + ": " + launcher::kCannotWriteFolderText + launcher::kControlledFolderText);
  for (const std::string& line : run.lines) EXPECT_EQ(line.rfind("step ", 0), std::string::npos) << line;
}

}  // namespace
}  // namespace cli
