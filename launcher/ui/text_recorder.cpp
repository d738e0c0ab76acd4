/*
 * Holds the one recorder that drawing code reports to, and searches what it collected in the order
 * it was recorded.
 */
#include "launcher/ui/text_recorder.h"

namespace launcher {
namespace {

TextRecorder* active_recorder = nullptr;

}  // namespace

void TextRecorder::Clear() {
  texts.clear();
  buttons.clear();
  focus.reset();
}

// The result points into the vector, so it is good only until another text is recorded or Clear
// runs.
const RecordedText* TextRecorder::FindText(std::string_view text) const {
  for (const RecordedText& recorded : texts) {
    if (recorded.text == text) return &recorded;
  }
  return nullptr;
}

const RecordedText* TextRecorder::FindTextContaining(std::string_view part) const {
  for (const RecordedText& recorded : texts) {
    if (recorded.text.find(part) != std::string::npos) return &recorded;
  }
  return nullptr;
}

const RecordedButton* TextRecorder::FindButton(std::string_view label) const {
  for (const RecordedButton& recorded : buttons) {
    if (recorded.label == label) return &recorded;
  }
  return nullptr;
}

// The recorder is borrowed, not owned: install null before destroying it.
void SetTextRecorder(TextRecorder* recorder) { active_recorder = recorder; }

TextRecorder* ActiveTextRecorder() { return active_recorder; }

}  // namespace launcher
