// Everything the screens ask of the operating system, in one small interface: the launcher's
// window gives the shell's implementation (os_actions_win32.h), tests a recording fake. No screen
// calls the system itself.
#ifndef ORVANE_LAUNCHER_UI_OS_ACTIONS_H
#define ORVANE_LAUNCHER_UI_OS_ACTIONS_H

#include <filesystem>
#include <string>
#include <vector>

namespace launcher {

enum class PickerKind { File, Folder };

class OsActions {
 public:
  virtual ~OsActions() = default;
  // A folder in the file manager, or a file with its associated program.
  virtual void Open(const std::filesystem::path& target) = 0;
  // A web address (UTF-8) in the default browser.
  virtual void OpenAddress(const std::string& address) = 0;
  // Starts the game: the shell's open, with the executable's folder as working folder.
  virtual void StartGame(const std::filesystem::path& exe) = 0;
  // "Ravenfall II (Orvane).lnk" on the user's desktop, pointing at the game. No outcome.
  virtual void CreateDesktopShortcut(const std::filesystem::path& game_exe) = 0;
  // The system's file or folder picker, modal; empty when cancelled or unavailable.
  virtual std::vector<std::filesystem::path> PickPaths(PickerKind kind) = 0;
  // The file manager at the file's folder, with the file selected. No outcome.
  virtual void ShowInFolder(const std::filesystem::path& file) = 0;
};

}  // namespace launcher

#endif
