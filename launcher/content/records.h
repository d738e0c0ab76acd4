// The records every classified item is carried in: what it is, whether it is usable, the sentence
// the player reads about it, and where it lies. Plain values, copied wherever they go.
#ifndef ORVANE_LAUNCHER_CONTENT_RECORDS_H
#define ORVANE_LAUNCHER_CONTENT_RECORDS_H

#include <array>
#include <cstdint>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace launcher {

enum class ContentKind : std::int32_t { None = 0, Game = 1, TitleUpdate = 2, Dlc = 3 };

enum class GameSource : std::int32_t { None = 0, GamesOnDemand = 1, DiscImage = 2, ExtractedFolder = 3 };

struct Verdict {
  ContentKind kind = ContentKind::None;
  bool ok = false;
  std::string message;  // UTF-8, shown verbatim
  std::filesystem::path path;
  GameSource source = GameSource::None;
  std::int32_t dlc_slot = -1;
};

struct DlcScan {
  std::filesystem::path folder;
  std::array<Verdict, 4> dlc{};
  std::vector<std::string> notes;  // UTF-8, one per DLC-type package that filled no row
};

struct Routed {
  Verdict item;
  bool scanned = false;  // the path was searched as a DLC folder and that search is what counts
  DlcScan scan;
};

// A classification started by Add. The future comes from std::async, so destroying an entry whose
// task still runs waits for the task to end.
struct PendingClassification {
  std::filesystem::path path;
  std::future<Routed> result;
};

}  // namespace launcher

#endif
