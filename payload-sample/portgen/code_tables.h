// The tables portgen derives from the game files, and the C++ and CMake texts it writes for
// them. Every text depends only on its own inputs (no time, no absolute path), so the same
// inputs always give the same bytes and one changed input changes only its own files.
#ifndef PORTGEN_CODE_TABLES_H
#define PORTGEN_CODE_TABLES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace portgen {

// default.xex is turned into one table source per chunk of this size.
inline constexpr std::size_t kXexChunkSize = 65536;
inline constexpr std::uint32_t kXexBlockSize = 4096;
inline constexpr std::uint32_t kPatchBlockSize = 65536;

std::uint32_t Fnv1a32(std::string_view bytes);

struct TableData {
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
  std::uint32_t block_size = 0;
  std::vector<std::uint32_t> checksums;  // one per block
};

// Appends the blocks of bytes (the next stretch of the file) to table.
void AddBlocks(TableData& table, std::string_view bytes);

// File and symbol names of the generated sources.
std::string XexChunkFileName(std::size_t index);
std::string XexChunkSymbol(std::size_t index);
inline constexpr const char* kPatchFileName = "xexp_patch.cpp";
inline constexpr const char* kSettingsFileName = "game_settings.cpp";
inline constexpr const char* kGameCodeFileName = "game_code.cpp";
inline constexpr const char* kSourcesFileName = "sources.cmake";

// A table source; source_name says which input it comes from (for its comment).
std::string RenderTableSource(const std::string& symbol, const std::string& source_name, const TableData& table);
std::string RenderSettingsSource(std::string_view title);
// game_code.cpp: GeneratedGameCode over the chunk tables and the patch table.
std::string RenderGameCodeSource(std::size_t xex_chunk_count);
// sources.cmake: PORTGEN_SOURCES, the generated files in the order given.
std::string RenderSourcesList(const std::vector<std::string>& file_names);

// A C++ string literal holding exactly the bytes of text.
std::string CppStringLiteral(std::string_view text);

}  // namespace portgen

#endif
