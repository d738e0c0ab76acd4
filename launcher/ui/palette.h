// The launcher's named colours (red, green, blue, alpha).
#ifndef ORVANE_LAUNCHER_UI_PALETTE_H
#define ORVANE_LAUNCHER_UI_PALETTE_H

#include "imgui.h"

namespace launcher {

inline constexpr ImVec4 ColText{0.945f, 0.945f, 0.953f, 1.0f};
inline constexpr ImVec4 ColDim{0.43f, 0.43f, 0.47f, 1.0f};
inline constexpr ImVec4 ColMuted{0.66f, 0.66f, 0.70f, 1.0f};
inline constexpr ImVec4 ColBackground{0.067f, 0.067f, 0.078f, 1.0f};
inline constexpr ImVec4 ColPanel{0.137f, 0.137f, 0.157f, 1.0f};
inline constexpr ImVec4 ColBorder{0.20f, 0.20f, 0.23f, 1.0f};
inline constexpr ImVec4 ColAccent{0.90f, 0.15f, 0.26f, 1.0f};
inline constexpr ImVec4 ColAccentDeep{0.80f, 0.067f, 0.18f, 1.0f};
inline constexpr ImVec4 ColGood{0.29f, 0.78f, 0.42f, 1.0f};
inline constexpr ImVec4 ColBad{0.96f, 0.38f, 0.38f, 1.0f};
inline constexpr ImVec4 ColWarn{0.93f, 0.69f, 0.25f, 1.0f};

// The colour the frame is cleared to before the UI is drawn.
inline constexpr float kClearColor[4] = {0.075f, 0.075f, 0.085f, 1.0f};

}  // namespace launcher

#endif
