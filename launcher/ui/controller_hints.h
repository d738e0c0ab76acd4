// The controller's hint row: the buttons that matter on the screen ("A  Select", and "B  Back"
// where the screen has a Back), each letter drawn in a filled circle with lines of our own, so
// that no font needs controller glyphs. Shown only while the last input came from a controller.
#ifndef ORVANE_LAUNCHER_UI_CONTROLLER_HINTS_H
#define ORVANE_LAUNCHER_UI_CONTROLLER_HINTS_H

namespace launcher {

// Call after the screen, inside its NavigationFrame. `left` and `bottom` are the main column's
// left and bottom edges on screen.
void DrawControllerHints(float left, float bottom);

}  // namespace launcher

#endif
