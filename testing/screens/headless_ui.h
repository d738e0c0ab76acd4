// Dear ImGui without a window or a renderer, for screen tests: a context with the launcher's theme
// and fonts at a DPI scale, a display of the launcher's client size, frames drawn on demand with
// the text recorder on, and the mouse driven through the library's input events.
#ifndef ORVANE_TESTING_SCREENS_HEADLESS_UI_H
#define ORVANE_TESTING_SCREENS_HEADLESS_UI_H

#include <cstdint>
#include <functional>

#include "imgui.h"
#include "launcher/ui/fonts.h"
#include "launcher/ui/text_recorder.h"

namespace testing_support {

// One at a time: the library and the recorder are per process.
class HeadlessUi {
 public:
  // The fonts are loaded from `files`; the default (no files) gives the library's built-in font.
  explicit HeadlessUi(float scale = 1.0f, const launcher::FontFiles& files = {});
  ~HeadlessUi();
  HeadlessUi(const HeadlessUi&) = delete;
  HeadlessUi& operator=(const HeadlessUi&) = delete;

  // One frame: NewFrame, `draw`, Render, with the recorder holding only this frame's drawing.
  void Frame(const std::function<void()>& draw);

  // Each of these queues input and draws the frames it takes; after Click the last frame shows
  // what the click changed.
  void MoveMouse(ImVec2 pos, const std::function<void()>& draw);
  void Click(ImVec2 pos, const std::function<void()>& draw);
  void Wheel(ImVec2 pos, float lines, const std::function<void()>& draw);
  // A key pressed and released (with `mods` held, e.g. ImGuiMod_Ctrl), and the controller's
  // buttons (GamepadButton bits) pressed and released, as the frame loop hands them over.
  void PressKey(ImGuiKey key, ImGuiKeyChord mods, const std::function<void()>& draw);
  void PressButtons(std::uint16_t buttons, const std::function<void()>& draw);

  float scale() const { return scale_; }
  const launcher::UiFonts& fonts() const { return fonts_; }
  launcher::TextRecorder& recorder() { return recorder_; }

 private:
  float scale_;
  launcher::UiFonts fonts_;
  launcher::TextRecorder recorder_;
};

// The centre of a recorded rectangle.
inline ImVec2 Centre(ImVec2 min, ImVec2 max) { return ImVec2(0.5f * (min.x + max.x), 0.5f * (min.y + max.y)); }

}  // namespace testing_support

#endif
