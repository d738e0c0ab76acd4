#include <exception>
#include <string>

#include "launcher/content/classify.h"
#include "launcher/content/dlc_scan.h"
#include "launcher/content/router.h"
#include "launcher/platform/debug_log.h"
#include "launcher/platform/file_kind.h"
#include "launcher/platform/utf8.h"

namespace launcher {
namespace {

// A folder that is not the game may hold DLC; its search counts when it found anything, or
// when the player asked for a DLC search (an empty result then clears the DLC rows).
void ScanForDlc(const std::filesystem::path& path, bool asked, const ExpectedDigests& digests, Routed& routed) {
  routed.scan = ScanDlcFolder(path, digests);
  bool found = !routed.scan.notes.empty();
  for (const Verdict& v : routed.scan.dlc) found = found || v.ok;
  routed.scanned = asked || found;
}

Routed ClassifyPath(const std::filesystem::path& path, bool scan_for_dlc, const ExpectedDigests& digests) {
  Routed routed;
  if (!scan_for_dlc) {
    routed.item = Route(path, digests);
    if (KindOf(path) != FileKind::RealFolder || routed.item.kind == ContentKind::Game) return routed;
  }
  ScanForDlc(path, scan_for_dlc, digests, routed);
  return routed;
}

Routed ClassifyDropOnDlcStep(const std::filesystem::path& path, const ExpectedDigests& digests) {
  if (KindOf(path) != FileKind::RealFolder) return ClassifyPath(path, false, digests);
  Routed routed;
  routed.item = Route(path, digests);
  if (routed.item.kind == ContentKind::Game && routed.item.ok) return routed;
  ScanForDlc(path, true, digests, routed);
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

Routed ClassifyOnDlcStep(const std::filesystem::path& path, const ExpectedDigests& digests) {
  return GuardClassification(path, [&] { return ClassifyDropOnDlcStep(path, digests); });
}

}  // namespace launcher
