// Durable extraction of an image shaped like a real game disc (bench/disc_trees.h: a few thousand
// files from a few bytes to hundreds of MB, folders four levels deep, files on 4 KiB boundaries
// and odd 2 KiB sectors alike), as a disc image and as Games on Demand packages of the same tree,
// aligned and shifted by one sector. orvane-cli against cp and cp + sync (bench/extraction.h).
//   bench_disc [--size BYTES (default 2G, a whole disc's 7GB at most is usual; --quick 256M)]
#include "bench/bench_options.h"
#include "bench/disc_trees.h"
#include "bench/extraction.h"
#include "bench/goals.h"
#include "bench/scratch_folder.h"

int main(int argc, char** argv) {
  using testing_support::FilePlacement;
  const bench::BenchOptions options = bench::ParseOptions(argc, argv, {"size"}, " [--size BYTES]");
  const std::uint64_t size = options.Size("size", options.quick ? 256ull << 20 : 2ull << 30);
  const bench::ScratchFolder scratch("disc");
  const testing_support::XdvdfsNode tree = bench::GameDiscTree(size);
  const std::string what = bench::ShowSize(size) + " shaped like a game disc";
  const bench::ExtractionFixture fixtures[] = {
      {"disc: disc image, " + what, &tree, FilePlacement::kPacked, bench::Container::kDiscImage},
      {"disc: Games on Demand, " + what + ", aligned", &tree, FilePlacement::kPageAligned,
       bench::Container::kGamesOnDemand},
      {"disc: Games on Demand, " + what + ", shifted by one sector", &tree, FilePlacement::kOddSectors,
       bench::Container::kGamesOnDemand},
  };
  for (const bench::ExtractionFixture& fixture : fixtures) bench::MeasureExtraction(fixture, options, scratch.path());
  return bench::GoalsExitCode();
}
