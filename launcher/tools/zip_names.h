// The entry names of a zip archive, read before anything of it is unpacked so that the self-install
// can refuse a package that would write outside its staging folder. Names come from the central
// directory and, for each entry, from the local header it points to (a reader that streams the
// archive sees only those), so a name hidden in either is found.
#ifndef ORVANE_LAUNCHER_TOOLS_ZIP_NAMES_H
#define ORVANE_LAUNCHER_TOOLS_ZIP_NAMES_H

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace launcher {

// Every name, in directory order, a local name only when it differs from its central one. None when
// the bytes are not one whole zip archive as its end record describes it: no end record, an archive
// split over several disks, a directory or header outside the file or damaged, local headers that
// overlap or lie after the directory, an entry count that does not match. Zip64 archives are read.
std::optional<std::vector<std::string>> ReadZipNames(std::istream& in, std::uint64_t size);
std::optional<std::vector<std::string>> ReadZipNames(const std::filesystem::path& archive);

}  // namespace launcher

#endif
