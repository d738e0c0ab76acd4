// Running a program with administrator rights, as the Microsoft runtime installer needs: the
// system asks the player first.
#ifndef ORVANE_LAUNCHER_PLATFORM_ELEVATED_START_H
#define ORVANE_LAUNCHER_PLATFORM_ELEVATED_START_H

#include <filesystem>
#include <string>

namespace launcher {

// Starts `program` with `parameters` elevated (the shell's "runas", shown normally) and waits for
// it to end, however long that takes; its exit code is not looked at. False when it was not
// started: the player declined, the shell gave no process to wait for, or the platform has no
// elevation (the POSIX layer).
bool RunElevatedAndWait(const std::filesystem::path& program, const std::wstring& parameters);

}  // namespace launcher

#endif
