// The program's arguments as UTF-8, whatever the platform's own encoding of the command line.
#ifndef ORVANE_CLI_ARGUMENTS_H
#define ORVANE_CLI_ARGUMENTS_H

#include <string>
#include <vector>

namespace cli {

// Every argument after the program name, into `out`. False when the command line cannot be read;
// `problem` then says why.
bool ProgramArguments(int argc, char** argv, std::vector<std::string>& out, std::string& problem);

}  // namespace cli

#endif
