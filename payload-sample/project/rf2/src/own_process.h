// What the game knows about itself from the system.
#ifndef RF2_OWN_PROCESS_H
#define RF2_OWN_PROCESS_H

#include <filesystem>
#include <memory>

namespace rf2 {

// The running executable's full path (the game runs from its folder, whatever the working
// folder is); empty when the system does not say.
std::filesystem::path OwnExecutablePath();
unsigned long OwnProcessId();

// Keeps the game's executable marked as in use for as long as the result lives, so that the
// launcher, which looks for a running game that way, waits before replacing it. On Windows the
// system already holds a running program's file; elsewhere this takes an exclusive flock on it.
// Empty when the mark could not be taken (another copy of the game holds it).
std::shared_ptr<void> HoldExecutable(const std::filesystem::path& executable);

}  // namespace rf2

#endif
