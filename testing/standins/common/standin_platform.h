// What a stand-in program needs to know about its own start, one file per platform
// (standin_platform_posix.cpp, standin_platform_win32.cpp).
#ifndef ORVANE_TESTING_STANDINS_COMMON_STANDIN_PLATFORM_H
#define ORVANE_TESTING_STANDINS_COMMON_STANDIN_PLATFORM_H

#include <filesystem>
#include <string>
#include <vector>

namespace standin {

// The arguments after the program name, as UTF-8. On Windows they are split from the wide command
// line with the system's rules, so paths outside the ANSI code page arrive whole.
std::vector<std::string> Arguments(int argc, char** argv);

// The command line as UTF-8. On Windows it is the text the caller passed, character for
// character; POSIX has no such text, so it is rebuilt from the arguments, each one that is empty
// or holds a space, a tab or a quote put in double quotes.
std::string CommandLine(int argc, char** argv);

// A variable of our environment as a path; empty when it is not set.
std::filesystem::path PathFromEnvironment(const char* name);

long OwnProcessId();

}  // namespace standin

#endif
