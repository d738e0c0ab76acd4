// Whether Orvane may write into the install folder the player chose, and the words for a folder it
// may not. Program Files, the Windows folder and read-only drives refuse an ordinary program, and
// Windows Security's Controlled folder access refuses unknown programs in Documents, Pictures and
// the Desktop. The wizard asks as soon as a folder is chosen; a build asks again by making its lock
// file (launcher/pipeline/install_folder_lock.h).
#ifndef ORVANE_LAUNCHER_SETTINGS_INSTALL_FOLDER_ACCESS_H
#define ORVANE_LAUNCHER_SETTINGS_INSTALL_FOLDER_ACCESS_H

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "launcher/platform/destination_writer_platform.h"
#include "launcher/settings/folders.h"

namespace launcher {

inline constexpr char kCannotWriteFolderText[] =
    "Orvane cannot write to this folder. Choose a folder in your user folder or on another drive.";
inline constexpr char kControlledFolderText[] =
    " If Windows Security's Controlled folder access is on, allow Orvane there or choose another folder.";

// What the asking goes through; tests give their own writer platform and folders.
struct FolderAccess {
  std::function<std::unique_ptr<DestinationWriter::Platform>()> writer_platform = DestinationWriter::Platform::Make;
  std::function<std::vector<std::filesystem::path>()> controlled_folders = ControlledFolders;
};

// The system refused writing there: no permission, or a read-only drive.
bool FolderUnwritable(const WriteStatus& failure);

// kCannotWriteFolderText, and kControlledFolderText after it when access was denied to a folder
// that is or lies inside one of `controlled` (names compared as Windows compares them).
std::string CannotWriteText(const std::filesystem::path& folder, const WriteStatus& failure,
                            const std::vector<std::filesystem::path>& controlled);

// Makes and removes a small file in `folder` through the destination writer, or while the folder
// does not exist yet in its nearest existing ancestor, where a build would make it (so that asking
// leaves nothing behind). Empty when that worked, else CannotWriteText of the failure.
std::string ProbeInstallFolder(const std::filesystem::path& folder, const FolderAccess& access = {});

}  // namespace launcher

#endif
