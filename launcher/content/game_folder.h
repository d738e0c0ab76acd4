// The install folder's "game": what the game step writes there, and the one name in it that is
// ours rather than the disc's.
#ifndef ORVANE_LAUNCHER_CONTENT_GAME_FOLDER_H
#define ORVANE_LAUNCHER_CONTENT_GAME_FOLDER_H

#include <filesystem>
#include <string_view>

#include "launcher/content/text_compare.h"
#include "launcher/settings/install_folder_names.h"

namespace launcher {

// Its content, as every marker of ours holds it: "ok" and the platform's line end.
#ifdef _WIN32
inline constexpr char kExtractedMarkerText[] = "ok\r\n";
#else
inline constexpr char kExtractedMarkerText[] = "ok\n";
#endif

inline std::filesystem::path GameFolder(const std::filesystem::path& install) { return install / kGameFolderName; }

// True for a top-level name of the game folder that would be taken for our marker. A disc image
// or a folder that is an older install's game folder may carry one; writing it would make an
// interrupted run look finished. Letter case is ignored: on Windows either spelling is the marker.
inline bool IsMarkerName(std::string_view top_level_name) {
  return EqualsIgnoringCase(top_level_name, kExtractedMarkerName);
}

}  // namespace launcher

#endif
