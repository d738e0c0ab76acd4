// Incremental copies of a folder tree into the install folder: the payload's project folders and
// its SDK reach the build folder this way on every build, and only what differs is written.
#ifndef ORVANE_LAUNCHER_STEPS_COPY_TREE_H
#define ORVANE_LAUNCHER_STEPS_COPY_TREE_H

#include <cstdint>
#include <filesystem>
#include <string>

namespace launcher {

// Copies every regular file under src whose bytes differ from its counterpart under dst (creating
// folders as needed; a folder holding no file is not made, and directory links are not followed).
// Returns the number of files written, or -1 with `error` set to "Copying <file> failed: <reason>"
// or "Reading <src> failed: <reason>" (UTF-8). Files copied before a failure stay copied.
std::int32_t CopyTreeChanged(const std::filesystem::path& src, const std::filesystem::path& dst, std::string& error);

}  // namespace launcher

#endif
