// The sentence a player reads when a file of theirs could not be copied into the game folder (the
// folder copy of the game step, the DLC packs).
#ifndef ORVANE_LAUNCHER_STEPS_COPY_FAILURE_TEXT_H
#define ORVANE_LAUNCHER_STEPS_COPY_FAILURE_TEXT_H

#include <filesystem>
#include <string>

#include "launcher/platform/destination_writer.h"

namespace launcher {

// "Copying " + source (UTF-8) + " failed: " + the system's words for the error. A link in the
// destination has the writer's own sentence; a failure the system gave no words for is worded
// from what failed (reading the source, or writing the copy).
std::string CopyFailureText(const std::filesystem::path& source, const WriteStatus& status);

}  // namespace launcher

#endif
