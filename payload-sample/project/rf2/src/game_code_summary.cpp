/*
 * Condenses the checksum tables into one line, with an FNV-1a digest that Mix carries through the
 * xex tables in order and then the patch table.
 */
#include "game_code_summary.h"

#include <cstdint>
#include <cstdio>

namespace rf2 {
namespace {

// Continues from the digest it is given, so table order matters. Shifting takes the lowest byte
// first on any machine: 0x1A2B3C4D goes in as 4D, 3C, 2B, 1A.
void Mix(std::uint32_t& digest, const portgen::CodeTable& table) {
  for (std::uint32_t i = 0; i < table.block_count; ++i) {
    for (int shift = 0; shift < 32; shift += 8) {
      digest ^= (table.blocks[i] >> shift) & 0xFFu;
      digest *= 16777619u;
    }
  }
}

}  // namespace

std::string DescribeGameCode(const portgen::GameCode& code) {
  if (code.xex_table_count == 0) return "Game code: none (built without recompiled code)";
  std::uint32_t digest = 2166136261u;
  std::uint64_t xex_bytes = 0;
  for (std::size_t i = 0; i < code.xex_table_count; ++i) {
    xex_bytes += code.xex_tables[i]->length;
    Mix(digest, *code.xex_tables[i]);
  }
  const std::uint64_t patch_bytes = code.patch_table != nullptr ? code.patch_table->length : 0;
  if (code.patch_table != nullptr) Mix(digest, *code.patch_table);
  // Room for the longest line: 74 fixed characters, three numbers of up to 20 digits, 8 hex digits
  // and the terminator make 143.
  char text[160];
  std::snprintf(text, sizeof text,
                "Game code: %llu tables from default.xex (%llu bytes), default.xexp %llu bytes, digest %08X",
                static_cast<unsigned long long>(code.xex_table_count), static_cast<unsigned long long>(xex_bytes),
                static_cast<unsigned long long>(patch_bytes), static_cast<unsigned>(digest));
  return text;
}

}  // namespace rf2
