// Where an archive entry may be unpacked: inside the destination, never outside it. Names are
// refused when they are absolute (a leading slash or backslash, or a drive letter) or when any of
// their components is "..", which is what an archive that tries to escape looks like.
#ifndef ORVANE_TESTING_STANDINS_TAR_ENTRY_TARGET_H
#define ORVANE_TESTING_STANDINS_TAR_ENTRY_TARGET_H

#include <filesystem>
#include <string>
#include <string_view>

namespace standin {

// The path for `name` (UTF-8, '/' or '\' between components) under `dest`, or an error text.
bool EntryTarget(const std::filesystem::path& dest, std::string_view name, std::filesystem::path& target,
                 std::string& error);

}  // namespace standin

#endif
