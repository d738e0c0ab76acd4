// portgen, the sample payload's stand-in recompiler:
//   portgen.exe --manifest rf2_manifest.toml --config rf2.toml --out generated
// It reads the two game files the manifest names (paths relative to the manifest's folder) and
// the [game] settings of rf2.toml, and writes C++ under OUT/default: a table source per 64 KiB of
// default.xex, one for default.xexp, one for the settings, game_code.cpp over all of them and,
// last, sources.cmake, whose presence tells the launcher that code was produced. With
// `xex_tables = "N"` in rf2.toml's [codegen] table, default.xex gets N table sources of nearly
// equal stretches instead (benchmarks use it for a project of a real one's size).
#ifndef PORTGEN_PORTGEN_H
#define PORTGEN_PORTGEN_H

#include <ostream>
#include <string>
#include <vector>

namespace portgen {

// arguments: UTF-8, without the program name. Progress goes to out, failures to err.
// Returns 0 on success, 1 when an input is missing or unreadable or an output cannot be written,
// 2 for a wrong command line.
int RunPortgen(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace portgen

#endif
