#include <exception>
#include <string>

#include "launcher/content/router.h"
#include "launcher/platform/file_kind.h"

namespace launcher {
namespace {

Routed ClassifyPath(const std::filesystem::path& path, bool scan_for_dlc, const ExpectedDigests& digests) {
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

Routed Failed(const std::filesystem::path& path, const std::string& message) {
  Routed routed;
  routed.item.path = path;
  routed.item.message = message;
  return routed;
}

}  // namespace

Routed Classify(const std::filesystem::path& path, bool scan_for_dlc, const ExpectedDigests& digests) {
  // The result is the only way out of a classification: an exception (memory exhausted by the
  // sizes of a damaged image, say) becomes a refusal instead of crossing into the caller's thread.
  try {
    return ClassifyPath(path, scan_for_dlc, digests);
  } catch (const std::exception& error) {
    return Failed(path, std::string("Checking this file failed: ") + error.what());
  } catch (...) {
    return Failed(path, "Checking this file failed.");
  }
}

}  // namespace launcher
