// The game step's copy of a folder that already holds the disc's files into the game folder.
// Files already there with the source's size are kept without being read, so an interrupted copy
// resumes; every other file goes through the destination writer, so a file appears under its
// name only once it is whole.
#ifndef ORVANE_LAUNCHER_STEPS_GAME_FOLDER_COPY_H
#define ORVANE_LAUNCHER_STEPS_GAME_FOLDER_COPY_H

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "launcher/platform/callbacks.h"

namespace launcher {

// A regular file of the folder and its place below it.
struct FolderFile {
  std::filesystem::path relative;
  std::uint64_t size = 0;
};

// The regular files of `folder` to copy, in walk order (each folder's entries in name order, a
// subfolder's files where the subfolder comes). Links are neither followed nor copied. A folder
// that cannot be read or walked on ends the walk: what was found until then is returned. Left
// out: relative paths whose text begins with "dlc" or "update" (the disc's own DLC and update
// folders, exact case: "DLC" is copied) and the game folder's marker at the top.
std::vector<FolderFile> GameFilesIn(const std::filesystem::path& folder);

// Copies GameFilesIn(`source`) to the same places below `game_dir`. Before each file `cancel` is
// asked (and while a file is copied); after each file, copied or kept, `progress` hears the bytes
// done of the total. On failure or cancel returns false with the error text ("Cancelled." for a
// cancel).
bool CopyGameFolder(const std::filesystem::path& source, const std::filesystem::path& game_dir,
                    const ProgressFn& progress, const CancelFn& cancel, std::string& error);

}  // namespace launcher

#endif
