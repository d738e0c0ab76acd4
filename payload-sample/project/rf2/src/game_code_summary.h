// One log line about the recompiled code the game was built with.
#ifndef RF2_GAME_CODE_SUMMARY_H
#define RF2_GAME_CODE_SUMMARY_H

#include <portgen/game_code.h>

#include <string>

namespace rf2 {

// "Game code: 3 tables from default.xex (196608 bytes), default.xexp 4096 bytes, digest 1A2B3C4D";
// the digest runs over every checksum of every table, so two builds from different game files
// tell themselves apart in their logs.
std::string DescribeGameCode(const portgen::GameCode& code);

}  // namespace rf2

#endif
