// The game's four downloadable content packs. A row's index is the dlc_slot of its Verdict.
#ifndef ORVANE_LAUNCHER_CONTENT_DLC_TABLE_H
#define ORVANE_LAUNCHER_CONTENT_DLC_TABLE_H

#include <array>
#include <cstdint>
#include <string_view>

namespace launcher {

struct DlcRow {
  std::string_view file_name;     // 42 uppercase hexadecimal characters
  std::string_view display_name;  // the text the launcher shows
};

inline constexpr std::array<DlcRow, 4> DlcTable = {{
    {"3B7E91C0D24F6A85E1907BC3D5A2F84E6C19B07A2D", "Mission Mode"},
    {"A61F08D3C7B2E94A5D0F3186B7C2E9D40A5F3B8C6E", "Ashen Vesk costume"},
    {"0D9E4B7A21C6F83E5B0A9D7C4E1F26B83A07D5C9F1", "Night Strider Vesk costume"},
    {"C28A5E0F7D3B91A64E8C2F07B5D9A13E6C0F48B27D", "Alloy Vesk costume"},
}};

// The row whose package file name equals `file_name` ignoring letter case; -1 when none does.
std::int32_t DlcRowByFileName(std::string_view file_name);

// The last row whose display name begins with `display_name` (exact case); -1 when none does or
// the name is empty. Packages renamed on disk are still placed by the name they carry.
std::int32_t DlcRowByDisplayName(std::string_view display_name);

}  // namespace launcher

#endif
