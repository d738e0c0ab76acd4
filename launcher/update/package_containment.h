// Whether a downloaded package stays inside the staging folder it is unpacked into. Tar is trusted
// to refuse entries that climb out, but not every tar refuses every form (bsdtar, for one, unpacks
// an absolute name below the destination and creates a link to anywhere), so the self-install asks
// twice: before the unpack by the names in the archive, and afterwards by what is on the disk.
// Release packages hold neither links nor absolute names, so refusing a harmless one costs nothing.
#ifndef ORVANE_LAUNCHER_UPDATE_PACKAGE_CONTAINMENT_H
#define ORVANE_LAUNCHER_UPDATE_PACKAGE_CONTAINMENT_H

#include <filesystem>

#include "launcher/tools/archive_names.h"  // EntryNameStaysInside

namespace launcher {

enum class PackageNames {
  Inside,
  Outside,     // an entry's name would place it outside the destination
  Unreadable,  // not a zip archive whose names can be read
};
PackageNames CheckPackageNames(const std::filesystem::path& package);

// After the unpack, for the release root whose entries are about to be installed: false when an
// entry below it is a symbolic link (or junction) whose target may lead outside it (an absolute
// target, any "..", or one that cannot be read), a file with hard links that are not all below
// it, or anything but files, folders and links.
bool UnpackedStaysInside(const std::filesystem::path& root);

}  // namespace launcher

#endif
