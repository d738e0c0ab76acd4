// Durable extraction of a 2 GiB image of 32 files of 64 MiB, the image the extraction's figures
// have always been measured on: disc images with every file on a 4 KiB boundary and with every
// file on an odd 2 KiB sector, and Games on Demand packages of the same tree, aligned and shifted
// by one sector. orvane-cli against cp and cp + sync of the copy (bench/extraction.h).
//   bench_extract [--size BYTES (default 2G; --quick 256M)] [--files N (default 32)]
#include <cstdio>

#include "bench/bench_options.h"
#include "bench/disc_trees.h"
#include "bench/extraction.h"
#include "bench/goals.h"
#include "bench/scratch_folder.h"

int main(int argc, char** argv) {
  using testing_support::FilePlacement;
  const bench::BenchOptions options = bench::ParseOptions(argc, argv, {"size", "files"}, " [--size BYTES] [--files N]");
  const std::uint64_t size = options.Size("size", options.quick ? 256ull << 20 : 2ull << 30);
  const std::uint64_t files = options.Number("files", 32);
  if (files == 0 || files > 100000 || size / files == 0) {
    std::fprintf(stderr, "--files must be from 1 to 100000 and at most --size\n");
    return 1;
  }
  const bench::ScratchFolder scratch("extract");
  const testing_support::XdvdfsNode tree = bench::EvenFilesTree(size, static_cast<std::uint32_t>(files));
  const std::string what =
      bench::ShowSize(size) + " in " + std::to_string(files) + " files of " + bench::ShowSize(size / files);
  const bench::ExtractionFixture fixtures[] = {
      {"extract: disc image, " + what + ", on 4 KiB boundaries", &tree, FilePlacement::kPageAligned,
       bench::Container::kDiscImage, 2.1},
      {"extract: disc image, " + what + ", on odd 2 KiB sectors", &tree, FilePlacement::kOddSectors,
       bench::Container::kDiscImage, 1.2},
      {"extract: Games on Demand, " + what + ", aligned", &tree, FilePlacement::kPageAligned,
       bench::Container::kGamesOnDemand},
      {"extract: Games on Demand, " + what + ", shifted by one sector", &tree, FilePlacement::kOddSectors,
       bench::Container::kGamesOnDemand},
  };
  for (const bench::ExtractionFixture& fixture : fixtures) bench::MeasureExtraction(fixture, options, scratch.path());
  return bench::GoalsExitCode();
}
