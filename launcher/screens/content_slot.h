// The box in the wizard where the player supplies one kind of content: it invites a drop or a
// pick while empty, shows "Checking..." while anything is being classified, and then the verdict.
#ifndef ORVANE_LAUNCHER_SCREENS_CONTENT_SLOT_H
#define ORVANE_LAUNCHER_SCREENS_CONTENT_SLOT_H

#include <string>

#include "imgui.h"
#include "launcher/model/launcher_model.h"

namespace launcher {

struct ScreenContext;

enum class SlotKind { Game, TitleUpdate, Dlc };

// What a slot shows, derived from the model each frame.
struct SlotContents {
  bool empty = true;
  bool accepted = false;
  std::string title;  // the verdict's message, or the DLC count line
  std::string names;  // the DLC slot's found packs, in row order
  std::string extra;  // the DLC slot's first note
  std::string path;   // UTF-8; empty for DLC rows added one package at a time
};

SlotContents DescribeSlot(const LauncherModel& model, SlotKind kind);

// Draws the slot into the screen rectangle from `min` to `max`. `noun` completes "Drop %s here".
// Its buttons show the system picker and hand every chosen path to Add.
void DrawContentSlot(ScreenContext& context, ImVec2 min, ImVec2 max, SlotKind kind, const char* noun);

}  // namespace launcher

#endif
