#include "launcher/content/router.h"
#include "launcher/platform/file_kind.h"

namespace launcher {

Routed Classify(const std::filesystem::path& path, bool scan_for_dlc, const ExpectedDigests& digests) {
  Routed routed;
  if (!scan_for_dlc) {
    routed.item = Route(path, digests);
    if (KindOf(path) != FileKind::RealFolder || routed.item.kind == ContentKind::Game) return routed;
  }
  // A folder that is not the game may hold DLC; its search counts when it found anything, or
  // when the player asked for a DLC search (an empty result then clears the DLC rows).
  routed.scan = ScanDlcFolder(path, digests);
  bool found = !routed.scan.notes.empty();
  for (const Verdict& v : routed.scan.dlc) found = found || v.ok;
  routed.scanned = scan_for_dlc || found;
  return routed;
}

}  // namespace launcher
