#include "launcher/screens/setup_wizard.h"

#include "launcher/ui/look.h"
#include "launcher/ui/palette.h"
#include "launcher/ui/text.h"

namespace launcher {

// The wizard's steps come with the content slots; until then the screen names itself.
void DrawSetupWizard(ScreenContext&, ImVec2 origin, ImVec2) {
  ImGui::SetCursorScreenPos(ImVec2(origin.x + Px(48), origin.y + Px(48)));
  Text({FontRole::Bold, 29, ColText}, "Setup wizard");
}

}  // namespace launcher
