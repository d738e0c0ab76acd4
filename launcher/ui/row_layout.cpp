/*
 * Places items left to right with wrapping, and counts lines by running that same placement.
 */
#include "launcher/ui/row_layout.h"

namespace launcher {

std::vector<ImVec2> LayOutRow(const std::vector<float>& widths, ImVec2 start, float right, float gap, float line_step) {
  std::vector<ImVec2> positions;
  ImVec2 at = start;
  bool line_empty = true;
  for (const float width : widths) {
    // The line_empty test keeps a too-wide item where it is instead of leaving a blank line above
    // it.
    if (!line_empty && at.x + width > right) {
      at = ImVec2(start.x, at.y + line_step);
      line_empty = true;
    }
    positions.push_back(at);
    at.x += width + gap;
    line_empty = false;
  }
  return positions;
}

int RowLines(const std::vector<float>& widths, float width, float gap) {
  // Stepping by 1 from y 0 makes the last item's y its line index, so y 2 means 3 lines.
  const std::vector<ImVec2> positions = LayOutRow(widths, ImVec2(0, 0), width, gap, 1);
  return positions.empty() ? 1 : static_cast<int>(positions.back().y) + 1;
}

}  // namespace launcher
