// portgen's entry on POSIX: arguments are bytes, taken as UTF-8.
#include <iostream>
#include <string>
#include <vector>

#include "portgen.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return portgen::RunPortgen(arguments, std::cout, std::cerr);
}
