// The fonts and the DPI scale every widget of a frame draws with. The frame sets them once before
// the first widget (SetLook); sizes in the screens are written at 96 DPI and scaled here.
#ifndef ORVANE_LAUNCHER_UI_LOOK_H
#define ORVANE_LAUNCHER_UI_LOOK_H

#include "imgui.h"
#include "launcher/ui/fonts.h"

namespace launcher {

enum class FontRole { Body, Bold, Mono };

struct Look {
  UiFonts fonts;
  float scale = 1.0f;
};

void SetLook(const Look& look);
const Look& CurrentLook();

ImFont* FontFor(FontRole role);

// A length at 96 DPI in pixels at the current scale.
inline float Px(float length) { return length * CurrentLook().scale; }
inline ImVec2 Px(float x, float y) { return ImVec2(Px(x), Px(y)); }

}  // namespace launcher

#endif
