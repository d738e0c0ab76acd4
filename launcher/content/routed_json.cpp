/*
 * Builds the JSON text for a routed result by appending pieces in a fixed order. Every string
 * value goes through JsonString, and paths go through PathToUtf8 first. One verdict writer serves
 * both the item and the DLC rows, so they have the same shape.
 */
#include "launcher/content/routed_json.h"

#include "launcher/platform/json_text.h"
#include "launcher/platform/utf8.h"

namespace launcher {
namespace {

// With no default label, a compiler can warn about an enumerator without a name; a value outside
// the enumeration falls out of the switch and is written as None.
const char* KindName(ContentKind kind) {
  switch (kind) {
    case ContentKind::Game:
      return "Game";
    case ContentKind::TitleUpdate:
      return "TitleUpdate";
    case ContentKind::Dlc:
      return "Dlc";
    case ContentKind::None:
      break;
  }
  return "None";
}

const char* SourceName(GameSource source) {
  switch (source) {
    case GameSource::GamesOnDemand:
      return "GamesOnDemand";
    case GameSource::DiscImage:
      return "DiscImage";
    case GameSource::ExtractedFolder:
      return "ExtractedFolder";
    case GameSource::None:
      break;
  }
  return "None";
}

std::string VerdictJson(const Verdict& v) {
  std::string out = "{\"kind\":" + JsonString(KindName(v.kind));
  out += ",\"ok\":";
  out += v.ok ? "true" : "false";
  out += ",\"message\":" + JsonString(v.message);
  out += ",\"path\":" + JsonString(PathToUtf8(v.path));
  out += ",\"source\":" + JsonString(SourceName(v.source));
  out += ",\"dlc_slot\":" + std::to_string(v.dlc_slot) + "}";
  return out;
}

}  // namespace

std::string RoutedToJson(const Routed& routed) {
  std::string out = "{\"item\":" + VerdictJson(routed.item);
  out += ",\"scanned\":";
  out += routed.scanned ? "true" : "false";
  out += ",\"scan\":{\"folder\":" + JsonString(PathToUtf8(routed.scan.folder)) + ",\"dlc\":[";
  // Rows are written whether filled or not, so an index in the JSON array is the same index in
  // scan.dlc.
  for (std::size_t i = 0; i < routed.scan.dlc.size(); ++i) {
    if (i > 0) out += ',';
    out += VerdictJson(routed.scan.dlc[i]);
  }
  out += "],\"notes\":[";
  for (std::size_t i = 0; i < routed.scan.notes.size(); ++i) {
    if (i > 0) out += ',';
    out += JsonString(routed.scan.notes[i]);
  }
  // The closers end notes, scan and the outer object, in that order.
  return out + "]}}";
}

}  // namespace launcher
