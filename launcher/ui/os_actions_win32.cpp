/*
 * Carries out the screens' requests through the Windows shell. Opening is handed straight to the
 * shell helpers, while shortcuts and pickers are built here from COM objects, so COM must already
 * be initialised on the calling thread. Failures surface as false or an empty list, or not at all
 * where the interface promises no outcome. Interface pointers and shell-allocated memory sit in
 * owning wrappers, which is why the early returns carry no clean-up.
 */
#include "launcher/ui/os_actions_win32.h"

#include <shlobj.h>
#include <shobjidl.h>

#include "launcher/platform/com_ptr_win32.h"
#include "launcher/platform/shell_open.h"
#include "launcher/platform/unique_handle_win32.h"

namespace launcher {
namespace {

constexpr wchar_t kShortcutName[] = L"Ravenfall II (Orvane).lnk";

std::filesystem::path FileSystemPath(IShellItem* item) {
  PWSTR name = nullptr;
  if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &name))) return {};  // not a file-system item
  // The shell allocates the name with COM's allocator and leaves freeing it to the caller; the
  // returned path holds its own copy by then.
  const UniqueCoTaskMemory<wchar_t> owned(name);
  return std::filesystem::path(owned.Get());
}

}  // namespace

void ShellOsActions::Open(const std::filesystem::path& target) { ShellOpen(target); }

void ShellOsActions::OpenAddress(const std::string& address) { ShellOpenAddress(address); }

void ShellOsActions::StartGame(const std::filesystem::path& exe) { OpenWithShell(exe); }

bool WriteGameShortcut(const std::filesystem::path& game_exe, const std::filesystem::path& link) {
  ComPtr<IShellLinkW> shortcut;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(shortcut.Put())))) {
    return false;
  }
  shortcut->SetPath(game_exe.c_str());
  shortcut->SetWorkingDirectory(game_exe.parent_path().c_str());
  shortcut->SetIconLocation(game_exe.c_str(), 0);
  shortcut->SetDescription(L"Ravenfall II (Orvane)");
  ComPtr<IPersistFile> file;
  // The link object holds the properties set above in memory; its IPersistFile side, asked for
  // here, writes them to disk.
  if (FAILED(shortcut->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.Put())))) return false;
  return !link.empty() && SUCCEEDED(file->Save(link.c_str(), TRUE));
}

void ShellOsActions::CreateDesktopShortcut(const std::filesystem::path& game_exe) {
  const std::filesystem::path desktop = DesktopFolder();
  // Checked before joining: an empty folder joined with the name gives a relative path, which
  // would pass WriteGameShortcut's own empty check and land in the working directory.
  if (!desktop.empty()) WriteGameShortcut(game_exe, desktop / kShortcutName);  // no outcome is reported
}

std::vector<std::filesystem::path> ShellOsActions::PickPaths(PickerKind kind) {
  ComPtr<IFileOpenDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_ALL, IID_IFileOpenDialog,
                              reinterpret_cast<void**>(dialog.Put())))) {
    return {};
  }
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  // Added to the options the dialog already has, so its defaults stay; this one keeps out items
  // without a file-system path.
  options |= FOS_FORCEFILESYSTEM;
  if (kind == PickerKind::Folder) options |= FOS_PICKFOLDERS;
  dialog->SetOptions(options);
  if (FAILED(dialog->Show(window_))) return {};  // cancelled

  ComPtr<IShellItemArray> results;
  if (FAILED(dialog->GetResults(results.Put()))) return {};
  DWORD count = 0;
  results->GetCount(&count);
  std::vector<std::filesystem::path> paths;
  for (DWORD i = 0; i < count; ++i) {
    ComPtr<IShellItem> item;
    if (FAILED(results->GetItemAt(i, item.Put()))) continue;
    std::filesystem::path path = FileSystemPath(item.Get());
    if (!path.empty()) paths.push_back(std::move(path));
  }
  return paths;
}

// Explorer's own way to open a folder with items selected; the file is named by its item list,
// which the shell allocates with COM's allocator.
void ShellOsActions::ShowInFolder(const std::filesystem::path& file) {
  const UniqueCoTaskMemory<ITEMIDLIST> item(ILCreateFromPathW(file.c_str()));
  // With a count of 0, the item list names the file to select, and its parent is the folder that
  // opens.
  if (item) SHOpenFolderAndSelectItems(item.Get(), 0, nullptr, 0);  // no outcome is reported
}

}  // namespace launcher
