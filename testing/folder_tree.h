// Folders as trees for tests that compare what a step left with what it was given: the disc's
// files written as a plain folder (the game as a player who copied it off the disc has it), and
// every entry under a folder with its size and digest.
#ifndef ORVANE_TESTING_FOLDER_TREE_H
#define ORVANE_TESTING_FOLDER_TREE_H

#include <filesystem>
#include <map>
#include <string>

#include "testing/xdvdfs_writer.h"

namespace testing_support {

// Writes the node's children below `folder` (created if missing): folders as folders, files with
// their bytes. The node's own name is ignored.
void WriteTreeAsFolder(const XdvdfsNode& root, const std::filesystem::path& folder);

// Every entry below `folder` by its relative path (UTF-8, "/" between components): a file as
// its size, a space and its SHA-256; a folder as "folder"; anything else as "other".
std::map<std::string, std::string> FolderTree(const std::filesystem::path& folder);

}  // namespace testing_support

#endif
