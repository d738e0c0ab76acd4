/*
 * Copies the arguments byte for byte; an argc of 0 gives an empty list.
 */
#include "cli/arguments.h"

namespace cli {

bool ProgramArguments(int argc, char** argv, std::vector<std::string>& out, std::string&) {
  out.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
  return true;
}

}  // namespace cli
