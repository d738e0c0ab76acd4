// The fonts the screenshots under Wine draw with: dev/wine puts the machine's DejaVu fonts under
// the Windows names, so a screen test with these measures its texts as those screenshots show them.
// Proportional fonts wider than Segoe UI, so what fits with them fits on Windows too.
#ifndef ORVANE_TESTING_SCREENS_STAND_IN_FONTS_H
#define ORVANE_TESTING_SCREENS_STAND_IN_FONTS_H

#include "launcher/ui/fonts.h"

namespace testing_support {

inline launcher::FontFiles StandInFonts() {
  const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu";
  return launcher::FontFiles{
      {dejavu / "DejaVuSans.ttf", {}}, {dejavu / "DejaVuSans-Bold.ttf", {}}, {dejavu / "DejaVuSansMono.ttf", {}}};
}

}  // namespace testing_support

#endif
