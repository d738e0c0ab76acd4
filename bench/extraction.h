// One extraction benchmark: a tree written as a disc image or a Games on Demand package, then
// `orvane-cli image extract` of it against `cp` (`cp -r` for a package and its data folder) and
// against `cp` followed by a sync of every file and folder of the copy, whole processes taking
// turns. Every run's output is checked against the digests of what the tree holds (ours) or of
// the source files (the copies).
#ifndef ORVANE_BENCH_EXTRACTION_H
#define ORVANE_BENCH_EXTRACTION_H

#include <filesystem>
#include <string>

#include "bench/bench_options.h"
#include "testing/xdvdfs_writer.h"

namespace bench {

enum class Container { kDiscImage, kGamesOnDemand };

struct ExtractionFixture {
  std::string title;
  const testing_support::XdvdfsNode* tree = nullptr;
  testing_support::FilePlacement placement = testing_support::FilePlacement::kPacked;
  Container container = Container::kDiscImage;
  // extract-xiso's time divided by cp's on such an image, as measured elsewhere (it is not
  // packaged for Debian); 0 when there is no such figure.
  double extract_xiso_ratio = 0;
};

// The goals: the median of orvane-cli's time divided by cp + sync's at most 1 / 1.2; where there
// is an extract-xiso figure, orvane-cli's ratio against cp at most that; peak memory under 40 MB.
void MeasureExtraction(const ExtractionFixture& fixture, const BenchOptions& options,
                       const std::filesystem::path& scratch);

}  // namespace bench

#endif
