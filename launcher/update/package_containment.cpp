#include "launcher/update/package_containment.h"

#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "launcher/platform/file_kind.h"
#include "launcher/tools/zip_names.h"
#include "launcher/update/file_identity.h"

namespace launcher {
namespace {

// A link stays inside when its target, read from the link's own folder, only ever descends: with
// no ".." anywhere, every step of resolving it lands below the folder of the link it passed last,
// so no chain of such links leads out. (A lexical test of each target on its own is not enough:
// "b/.." with b a link to "." climbs out.) A link that cannot be read counts as leading out;
// release packages hold no links at all.
bool LinkStaysInside(const std::filesystem::path& link) {
  std::error_code error;
  const std::filesystem::path target = std::filesystem::read_symlink(link, error);
  if (error || target.empty() || target.has_root_name() || target.has_root_directory()) return false;
  return EntryNameStaysInside(target.generic_string());
}

struct LinkedFile {
  FileIdentity identity;
  std::uint64_t names_inside = 0;
};

// Walks the folder without following links; false at the first link that leads outside. Files
// with several names are gathered in `linked`.
bool WalkStaysInside(const std::filesystem::path& folder, std::vector<LinkedFile>& linked) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return false;
  for (const std::filesystem::directory_entry& entry : entries) {
    const std::filesystem::path path = entry.path();
    switch (KindOf(path)) {
      case FileKind::Link:
        if (!LinkStaysInside(path)) return false;
        break;
      case FileKind::RealFolder:
        if (!WalkStaysInside(path, linked)) return false;
        break;
      case FileKind::RegularFile: {
        const std::optional<FileIdentity> identity = IdentityOf(path);
        if (!identity) return false;
        if (identity->links < 2) break;
        bool known = false;
        for (LinkedFile& file : linked) {
          if (file.identity.SameFile(*identity)) {
            ++file.names_inside;
            known = true;
          }
        }
        if (!known) linked.push_back({*identity, 1});
        break;
      }
      case FileKind::Other:
      case FileKind::Unreadable:
        return false;  // nothing tar should have made, or gone while we looked
    }
  }
  return true;
}

}  // namespace

PackageNames CheckPackageNames(const std::filesystem::path& package) {
  const std::optional<std::vector<std::string>> names = ReadZipNames(package);
  if (!names) return PackageNames::Unreadable;
  for (const std::string& name : *names) {
    if (!EntryNameStaysInside(name)) return PackageNames::Outside;
  }
  return PackageNames::Inside;
}

bool UnpackedStaysInside(const std::filesystem::path& root) {
  std::vector<LinkedFile> linked;
  if (!WalkStaysInside(root, linked)) return false;
  for (const LinkedFile& file : linked) {
    if (file.names_inside < file.identity.links) return false;
  }
  return true;
}

}  // namespace launcher
