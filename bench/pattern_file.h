// Large input files for the benchmarks, written fast: bytes that differ from mebibyte to
// mebibyte, so that a misplaced piece shows in a check.
#ifndef ORVANE_BENCH_PATTERN_FILE_H
#define ORVANE_BENCH_PATTERN_FILE_H

#include <cstdint>
#include <filesystem>

namespace bench {

void WritePatternFile(const std::filesystem::path& file, std::uint64_t size);

}  // namespace bench

#endif
