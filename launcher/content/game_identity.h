// The fixed facts that tell Ravenfall II's supported release and its packages from everything else.
#ifndef ORVANE_LAUNCHER_CONTENT_GAME_IDENTITY_H
#define ORVANE_LAUNCHER_CONTENT_GAME_IDENTITY_H

#include <cstdint>

namespace launcher {

inline constexpr std::uint32_t kGameTitleId = 0x4B530E29;
inline constexpr std::uint32_t kSupportedMediaId = 0x5A3C9E17;  // World release
inline constexpr std::uint32_t kJapaneseMediaId = 0xB4D2071A;

inline constexpr std::uint32_t kContentTypeMarketplace = 0x00000002;
inline constexpr std::uint32_t kContentTypeTitleUpdate = 0x000B0000;
inline constexpr std::uint32_t kContentTypeGamesOnDemand = 0x00007000;

// The Games on Demand package; its data lies in a folder of the same name followed by ".data".
inline constexpr const char* kGodPackageName = "7D31A0F2C4B98E6650D2";
inline constexpr const char* kTitleUpdate2Name = "TU_3K7W2PX_000000G000000.00000000000G4";
// Recognised only to explain why it is refused.
inline constexpr const char* kTitleUpdate3Name = "TU_3K7W2PX_000000G000000.00000000000O4";

}  // namespace launcher

#endif
