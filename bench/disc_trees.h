// The file trees the extraction benchmarks put on disc images and into Games on Demand packages
// (benchmarks only; the tests use the small fixtures of testing/). Both are deterministic, so two
// runs of dev/bench measure the same work.
#ifndef ORVANE_BENCH_DISC_TREES_H
#define ORVANE_BENCH_DISC_TREES_H

#include <cstdint>
#include <string>

#include "bench/digests.h"
#include "testing/xdvdfs_writer.h"

namespace bench {

// `files` files of equal size in one folder, data/, `total_bytes` in all.
testing_support::XdvdfsNode EvenFilesTree(std::uint64_t total_bytes, std::uint32_t files);

// A tree shaped like a game disc's: a few thousand files from a few bytes to hundreds of MB
// (most of them small, most of the bytes in a few large ones) in folders up to four levels deep,
// `total_bytes` in all. Laid out packed, its files start on 4 KiB boundaries and on odd 2 KiB
// sectors alike, as on a real disc.
testing_support::XdvdfsNode GameDiscTree(std::uint64_t total_bytes);

// Counts of a laid-out tree, for the benchmark's header line.
struct TreeFacts {
  std::uint64_t files = 0;
  std::uint64_t folders = 0;  // below the root
  int depth = 0;              // folder levels below the root
  std::uint64_t bytes = 0;
  std::uint64_t smallest = 0;
  std::uint64_t largest = 0;
  std::uint64_t on_4k_boundaries = 0;
  std::uint64_t on_odd_sectors = 0;
};
TreeFacts FactsOf(const testing_support::XdvdfsWriter& writer);
std::string Describe(const TreeFacts& facts);

// The digest of every file of the tree, computed from what the tree says each file holds.
Digests ExpectedDigests(const testing_support::XdvdfsNode& root);

}  // namespace bench

#endif
