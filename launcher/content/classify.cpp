#include <exception>
#include <string>

#include "launcher/content/router.h"
#include "launcher/platform/debug_log.h"
#include "launcher/platform/file_kind.h"
#include "launcher/platform/utf8.h"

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

// The exception's own words (std::bad_alloc, say) tell a player nothing they can act on; they
// go to the debug log, and the player reads what to do.
Routed Failed(const std::filesystem::path& path, const std::string& detail) {
  DebugLog("checking " + PathToUtf8(path) + " failed: " + detail);
  Routed routed;
  routed.item.path = path;
  routed.item.message = "Checking this file failed. Try again, or choose another copy.";
  return routed;
}

}  // namespace

Routed GuardClassification(const std::filesystem::path& path, const std::function<Routed()>& classify) {
  try {
    return classify();
  } catch (const std::exception& error) {
    return Failed(path, error.what());
  } catch (...) {
    return Failed(path, "an exception that is no std::exception");
  }
}

Routed Classify(const std::filesystem::path& path, bool scan_for_dlc, const ExpectedDigests& digests) {
  return GuardClassification(path, [&] { return ClassifyPath(path, scan_for_dlc, digests); });
}

}  // namespace launcher
