// ReadStfsFile on arbitrary packages: no read outside the input, no endless chain, and every
// outcome is either bytes bounded by the package or one of the player's texts.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "launcher/content/stfs_extract.h"
#include "testing/fuzz_seeds.h"
#include "testing/stfs_builder.h"

namespace {

using testing_support::StfsEntry;
using testing_support::StfsPackage;
using testing_support::StfsPackageSpec;
using testing_support::StfsPattern;

const char* const kWanted[] = {"default.xexp", "media/default.xexp", "a/b/f"};

// Small packages: a header size of 0x500 puts the first hash table at 0x1000.
std::string Seed(bool one_hash_table, std::vector<StfsEntry> entries,
                 const std::map<std::uint32_t, std::uint32_t>& next_blocks = {}) {
  StfsPackageSpec spec;
  spec.one_hash_table = one_hash_table;
  spec.header_size = 0x500;
  spec.entries = std::move(entries);
  spec.next_blocks = next_blocks;
  return StfsPackage(spec).Bytes();
}

std::vector<std::string> Seeds() {
  std::vector<StfsEntry> many = testing_support::StfsEmptyFiles("e", 66);
  many.push_back({.name = "default.xexp", .consecutive = true, .data = StfsPattern(9000, 2)});
  const std::string plain = Seed(true, {{.name = "default.xexp", .data = StfsPattern(5000, 1), .blocks = {3, 1}}});
  return {
      plain,
      plain.substr(0, plain.size() - 100),
      Seed(false, {{.name = "media", .directory = true},
                   {.name = "default.xexp", .directory = true},
                   {.name = "default.xexp", .parent = 0, .data = StfsPattern(300, 3)}}),
      Seed(false, std::move(many)),
      Seed(true, {{.name = "a", .parent = 1, .directory = true},
                  {.name = "b", .parent = 0, .directory = true},
                  {.name = "f", .parent = 1, .data = "f"}}),
      Seed(true, {{.name = "default.xexp", .data = StfsPattern(100, 4), .size = 0x10000}}, {{1, 1}}),
  };
}

bool KnownFailure(const std::string& error, const std::string& wanted) {
  return error == "Package too small." || error == "The package is damaged (file data out of range)." ||
         error == "The package is damaged (file truncated)." ||
         error == "\"" + wanted + "\" was not found in the package.";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  testing_support::HandleSeedRequest(*argc, *argv, Seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const char* wanted : kWanted) {
    std::string error = "(untouched)";
    const std::optional<launcher::AlignedBuffer> file = launcher::ReadStfsFile(data, size, wanted, &error);
    if (file) {
      // A chain is cut after as many steps as the package has 4 KiB blocks, so a file never
      // outgrows its package by a block or more.
      if (error != "(untouched)" || file->size() > size + 0x1000) __builtin_trap();
    } else if (!KnownFailure(error, wanted)) {
      __builtin_trap();
    }
  }
  return 0;
}
