// The sentence a player reads when a file could not be copied below the install folder: the game
// step's folder copy, the DLC packs, and the payload's project and SDK in project preparation.
#ifndef ORVANE_LAUNCHER_STEPS_COPY_FAILURE_TEXT_H
#define ORVANE_LAUNCHER_STEPS_COPY_FAILURE_TEXT_H

#include <string>

#include "launcher/platform/destination_writer.h"

namespace launcher {

// "Copying " + the status's source (UTF-8) + " failed: " + the system's words for the error. A
// link in the destination is no error of the system's: our own sentence naming it follows instead.
std::string CopyFailureText(const WriteStatus& status);

}  // namespace launcher

#endif
