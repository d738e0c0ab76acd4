/*
 * Holds the one Look that all widgets share: SetLook copies it in, CurrentLook and FontFor read
 * it.
 */
#include "launcher/ui/look.h"

namespace launcher {
namespace {

Look current_look;

}  // namespace

void SetLook(const Look& look) { current_look = look; }

const Look& CurrentLook() { return current_look; }

ImFont* FontFor(FontRole role) {
  const UiFonts& fonts = current_look.fonts;
  switch (role) {
    case FontRole::Bold:
      return fonts.bold;
    case FontRole::Mono:
      return fonts.mono;
    case FontRole::Body:
      // Leaves the switch for the return below, so an unlisted role gets the body font too.
      break;
  }
  return fonts.body;
}

}  // namespace launcher
