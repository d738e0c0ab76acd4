#ifndef ORVANE_TESTING_SCREENS_SAME_COLOUR_H
#define ORVANE_TESTING_SCREENS_SAME_COLOUR_H

#include "imgui.h"

namespace testing_support {

// Exactly the palette's colour: the screens pass the named colours through unchanged.
inline bool SameColour(const ImVec4& a, const ImVec4& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace testing_support

#endif
