/*
 * Walks a folder to a bounded depth and sorts the DLC packages it meets into table slots. Checks
 * of file type, size and package header drop whatever isn't marketplace content; the rest goes to
 * Route, whose verdict either fills a slot or becomes a note.
 */
#include <string>
#include <system_error>

#include "launcher/content/bounded_walk.h"
#include "launcher/content/dlc_scan.h"
#include "launcher/content/game_identity.h"
#include "launcher/content/package_header.h"
#include "launcher/content/router.h"
#include "launcher/platform/utf8.h"

namespace launcher {
namespace {

constexpr int kDlcSearchDepth = 2;
constexpr std::uintmax_t kDlcPackageMinSize = 4096;

// Regular files of at least 4096 bytes; a file whose size cannot be read is looked at anyway.
bool MayBeDlcPackage(const std::filesystem::path& entry) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(entry, error) || error) return false;
  // Checked before the header, so a 4095-byte file is dropped without a header read.
  const std::uintmax_t size = std::filesystem::file_size(entry, error);
  if (!error && size < kDlcPackageMinSize) return false;
  const PackageHeader header = ReadPackageHeader(entry);
  return header.recognised && header.content_type == kContentTypeMarketplace;
}

}  // namespace

DlcScan ScanDlcFolder(const std::filesystem::path& folder, const ExpectedDigests& digests) {
  DlcScan scan;
  scan.folder = folder;
  WalkBounded(folder, kDlcSearchDepth, [&](const std::filesystem::path& entry) {
    if (!MayBeDlcPackage(entry)) return false;
    Verdict v = Route(entry, digests);
    // The slot becomes an array index, so its range is tested first. When two packages claim one
    // slot, the later one replaces the earlier without a note.
    if (v.ok && v.dlc_slot >= 0 && v.dlc_slot < static_cast<std::int32_t>(scan.dlc.size())) {
      scan.dlc[static_cast<std::size_t>(v.dlc_slot)] = std::move(v);
    } else {
      scan.notes.push_back(PathToUtf8(entry.filename()) + ": " + v.message);
    }
    return false;
  });
  return scan;
}

}  // namespace launcher
