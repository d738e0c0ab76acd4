// The screens' OS actions on Windows: the shell, the shell link and the common file dialog.
#ifndef ORVANE_LAUNCHER_UI_OS_ACTIONS_WIN32_H
#define ORVANE_LAUNCHER_UI_OS_ACTIONS_WIN32_H

#include <windows.h>

#include "launcher/settings/folders.h"  // DesktopFolder
#include "launcher/ui/os_actions.h"

namespace launcher {

class ShellOsActions final : public OsActions {
 public:
  // The pickers are owned by `window`, so they stay in front of it and block it while shown.
  explicit ShellOsActions(HWND window) : window_(window) {}

  void Open(const std::filesystem::path& target) override;
  void OpenAddress(const std::string& address) override;
  void StartGame(const std::filesystem::path& exe) override;
  void CreateDesktopShortcut(const std::filesystem::path& game_exe) override;
  std::vector<std::filesystem::path> PickPaths(PickerKind kind) override;
  void ShowInFolder(const std::filesystem::path& file) override;

 private:
  HWND window_;
};

// The pieces, for the tests of the Windows build.
// Writes the shortcut to `link` (desktop / "Ravenfall II (Orvane).lnk" for the player); false when
// it could not be written.
bool WriteGameShortcut(const std::filesystem::path& game_exe, const std::filesystem::path& link);

}  // namespace launcher

#endif
