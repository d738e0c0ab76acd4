// What portgen's generated sources give the game they are compiled into. portgen writes the
// definitions under generated/default/ (one table source per 64 KiB of default.xex, one for
// default.xexp, one for the settings taken from rf2.toml, and game_code.cpp, which defines
// GeneratedGameCode over all of them). The game built as a test asset without them gets
// GeneratedGameCode from the repository's payload-sample/sample-game/no_game_code.cpp.
#ifndef PORTGEN_GAME_CODE_H
#define PORTGEN_GAME_CODE_H

#include <cstddef>
#include <cstdint>

namespace portgen {

// Checksums of consecutive blocks of one stretch of an input file.
struct CodeTable {
  std::uint64_t offset;       // where the stretch starts in its file
  std::uint64_t length;       // bytes in the stretch
  std::uint32_t block_size;   // bytes per checksummed block; the last block may be shorter
  std::uint32_t block_count;  // entries in blocks
  const std::uint32_t* blocks;
};

struct GameCode {
  const CodeTable* const* xex_tables;  // one per 64 KiB of default.xex, in file order
  std::size_t xex_table_count;
  const CodeTable* patch_table;  // default.xexp, one block per 64 KiB
  const char* title;             // [game] title of rf2.toml, UTF-8
};

GameCode GeneratedGameCode();

}  // namespace portgen

#endif
