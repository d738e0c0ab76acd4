// What the launcher drew in one frame, as a player would read it: every text with its place,
// font, size and colour, and every action button with its place and whether it can be pressed.
// Only tests install a recorder; without one nothing is recorded.
#ifndef ORVANE_LAUNCHER_UI_TEXT_RECORDER_H
#define ORVANE_LAUNCHER_UI_TEXT_RECORDER_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "imgui.h"
#include "launcher/ui/look.h"

namespace launcher {

struct RecordedText {
  std::string text;
  ImVec2 pos;     // top-left on screen
  ImVec2 extent;  // width and height on screen (of all lines when wrapped)
  FontRole font = FontRole::Body;
  float size = 0;  // on screen, in pixels
  ImVec4 colour;
};

struct RecordedButton {
  std::string label;
  ImVec2 min, max;  // on screen
  bool enabled = false;
  bool primary = false;
  float label_size = 0;  // the label's font size on screen, in pixels
};

// The item that has the keyboard's and the controller's focus (buttons, links, check boxes), and
// whether its focus ring was drawn.
struct RecordedFocus {
  std::string label;
  ImVec2 min, max;  // the item's, on screen
  bool ring = false;
  float ring_thickness = 0;  // in pixels
};

struct TextRecorder {
  std::vector<RecordedText> texts;
  std::vector<RecordedButton> buttons;
  std::optional<RecordedFocus> focus;

  void Clear();
  // The first text or button that reads exactly `text`, or null.
  const RecordedText* FindText(std::string_view text) const;
  const RecordedButton* FindButton(std::string_view label) const;
  // The first text that contains `part`, or null.
  const RecordedText* FindTextContaining(std::string_view part) const;
};

// Installs the recorder that the drawing functions report to (null: none).
void SetTextRecorder(TextRecorder* recorder);
TextRecorder* ActiveTextRecorder();

}  // namespace launcher

#endif
