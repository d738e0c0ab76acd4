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

// Where a walk of the folder had to stop: the folder (or entry) that could not be read, and the
// system's words for why. An empty path: the walk went through.
struct FolderWalkError {
  std::filesystem::path where;
  std::string system_text;
};

// The regular files of `folder` to copy, in walk order (each folder's entries in name order, a
// subfolder's files where the subfolder comes). Links are neither followed nor copied. A folder
// that cannot be read or walked on, or an entry whose status cannot be read, ends the walk and is
// named in `error`. Left out: relative
// paths whose text begins with "dlc" or "update" (the disc's own DLC and update folders, exact
// case: "DLC" is copied) and the game folder's marker at the top.
std::vector<FolderFile> GameFilesIn(const std::filesystem::path& folder, FolderWalkError& error);

// Copies GameFilesIn(`source`) to the same places below `game_dir`. A walk that had to stop copies
// nothing: a game copied in part would pass for whole once its default.xex is there. Before each
// file `cancel` is asked (and while a file is copied); after each file, copied or kept, `progress`
// hears the bytes done of the total. On failure or cancel returns false with the error text
// ("Copying " + the folder that could not be read + " failed: " + the system's words, or
// "Cancelled." for a cancel).
bool CopyGameFolder(const std::filesystem::path& source, const std::filesystem::path& game_dir,
                    const ProgressFn& progress, const CancelFn& cancel, std::string& error);

}  // namespace launcher

#endif
