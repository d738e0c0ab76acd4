/*
 * Answers what a program asks about its own start from argv, getenv and getpid, passing the bytes
 * on without any conversion.
 */
#include <unistd.h>

#include <cstdlib>

#include "testing/standins/common/standin_platform.h"

namespace standin {

// Needs argc to be at least 1, or the range would start past its end.
std::vector<std::string> Arguments(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }

std::string CommandLine(int argc, char** argv) {
  std::string line;
  for (int i = 0; i < argc; ++i) {
    const std::string argument = argv[i];
    if (i > 0) line += ' ';
    // An empty argument is quoted so that it stays visible in the joined line.
    const bool quote = argument.empty() || argument.find_first_of(" \t\"") != std::string::npos;
    line += quote ? "\"" + argument + "\"" : argument;
  }
  return line;
}

std::filesystem::path PathFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::filesystem::path() : std::filesystem::path(value);
}

long OwnProcessId() { return static_cast<long>(getpid()); }

}  // namespace standin
