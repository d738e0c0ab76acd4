// The game step's copy of a folder that already holds the disc's files into the game folder.
// Files already there with the source's size are kept without being read, so an interrupted copy
// resumes; every other file goes through the destination writer, so a file appears under its
// name only once it is whole.
#ifndef ORVANE_LAUNCHER_STEPS_GAME_FOLDER_COPY_H
#define ORVANE_LAUNCHER_STEPS_GAME_FOLDER_COPY_H

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "launcher/platform/callbacks.h"
#include "launcher/platform/file_kind.h"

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

// One entry of a listed folder.
struct FolderEntry {
  std::filesystem::path name;
  FileKind kind = FileKind::Unreadable;  // links not followed
  std::uint64_t size = 0;                // a regular file's
  std::error_code error;                 // why its kind or size could not be read
};

// Lists one folder, in any order. False when the folder cannot be opened or its listing breaks
// off, with `error` saying why. The walk's seam: tests fail the listing where they want.
using ListFolderFn =
    std::function<bool(const std::filesystem::path& folder, std::vector<FolderEntry>& entries, std::error_code& error)>;

// The file system's own listing.
bool ListFolderOnDisk(const std::filesystem::path& folder, std::vector<FolderEntry>& entries, std::error_code& error);

// The regular files of `folder` to copy, in walk order (each folder's entries in name order, a
// subfolder's files where the subfolder comes). Links are neither followed nor copied. A folder
// that cannot be listed, or an entry whose status or size cannot be read, ends the walk and is
// named in `error`. Left out: relative paths whose text begins with "dlc" or "update" (the disc's
// own DLC and update folders, exact case: "DLC" is copied) and the game folder's marker at the top.
std::vector<FolderFile> GameFilesIn(const std::filesystem::path& folder, FolderWalkError& error,
                                    const ListFolderFn& list = ListFolderOnDisk);

// Copies GameFilesIn(`source`) to the same places below `game_dir`. A walk that had to stop copies
// nothing: a game copied in part would pass for whole once its default.xex is there. Before each
// file `cancel` is asked (and while a file is copied); after each file, copied or kept, `progress`
// hears the bytes done of the total. On failure or cancel returns false with the error text
// ("Copying " + the folder that could not be read + " failed: " + the system's words, or
// "Cancelled." for a cancel).
bool CopyGameFolder(const std::filesystem::path& source, const std::filesystem::path& game_dir,
                    const ProgressFn& progress, const CancelFn& cancel, std::string& error,
                    const ListFolderFn& list = ListFolderOnDisk);

}  // namespace launcher

#endif
