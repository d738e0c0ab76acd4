// The names inside an archive, read before anything of it is written: whether a name stays inside
// the folder it is unpacked into, and where below that folder it lands. Both separators count in
// every name, since the Windows tar takes both.
#ifndef ORVANE_LAUNCHER_TOOLS_ARCHIVE_NAMES_H
#define ORVANE_LAUNCHER_TOOLS_ARCHIVE_NAMES_H

#include <filesystem>
#include <optional>
#include <string_view>

namespace launcher {

// False for a name that is absolute anywhere ("/x", "\x", "C:\x", "C:x", "\\server\x") or has a
// component that climbs ("..", and the forms Windows reads as it: dots and spaces only, two dots or
// more).
bool EntryNameStaysInside(std::string_view name);

// Where an entry named `name` lands below the destination, as a relative path of its components
// (empty and "." components dropped; empty for the destination itself). With a `top_folder` every
// name must lie in that folder of the archive, which is the destination: "top/bin/x" lands at
// "bin/x", and "top" or "top/" is the destination itself. None for a name that stays not inside,
// lies outside the top folder, or is not UTF-8.
std::optional<std::filesystem::path> PlaceOfEntry(std::string_view name, std::string_view top_folder);

}  // namespace launcher

#endif
