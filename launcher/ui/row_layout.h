// Rows of buttons and links whose widths follow their labels: laid out left to right, and where
// the next item would pass the row's end, on the next line.
#ifndef ORVANE_LAUNCHER_UI_ROW_LAYOUT_H
#define ORVANE_LAUNCHER_UI_ROW_LAYOUT_H

#include <vector>

#include "imgui.h"

namespace launcher {

// Where each item of `widths` (pixels) goes: from `start`, `gap` apart, in lines `line_step`
// below each other; an item that would end right of `right` starts a new line (an item wider
// than the whole line gets a line of its own).
std::vector<ImVec2> LayOutRow(const std::vector<float>& widths, ImVec2 start, float right, float gap, float line_step);

// How many lines LayOutRow uses for `widths` in a line `width` wide.
int RowLines(const std::vector<float>& widths, float width, float gap);

}  // namespace launcher

#endif
