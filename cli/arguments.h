// The program's arguments as UTF-8, whatever the platform's own encoding of the command line.
#ifndef ORVANE_CLI_ARGUMENTS_H
#define ORVANE_CLI_ARGUMENTS_H

#include <string>
#include <vector>

namespace cli {

// Every argument after the program name.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace cli

#endif
