/*
 * Writes the fixture's tree as a source, digests both the tree and that source, then hands
 * RunRounds three sides: the extractor, a plain copy, and a copy followed by a sync. The order of
 * the sides matters, since the ratios and the memory row pick their times by position. The source
 * and output folders under the scratch folder are removed at the end, while the logs are left
 * there.
 */
#include "bench/extraction.h"

#include <unistd.h>

#include <cstdio>

#include "bench/digests.h"
#include "bench/disc_trees.h"
#include "bench/goals.h"
#include "bench/paired_runs.h"
#include "launcher/settings/folders.h"
#include "testing/svod_writer.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr char kPackage[] = "7D31A0F2C4B98E6650D2";
constexpr double kFasterThanDurableCopy = 1.2;
constexpr double kPeakMegabytes = 40;

// The file the extractor is given, and what cp copies.
struct Source {
  fs::path opened;
  std::vector<std::string> copied;
};

Source WriteSource(const ExtractionFixture& fixture, const testing_support::XdvdfsWriter& writer,
                   const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  if (fixture.container == Container::kDiscImage) {
    writer.WriteDiscImage(folder / "game.iso", 0);
    return {folder / "game.iso", {(folder / "game.iso").string()}};
  }
  testing_support::WriteGodPackage(writer, folder / kPackage, testing_support::SvodLayout::kConverted);
  // A package is two entries side by side. The extractor opens the first alone, but cp must be
  // given both, or its copy would not match the digests of the source folder.
  return {folder / kPackage, {(folder / kPackage).string(), (folder / (std::string(kPackage) + ".data")).string()}};
}

void FreshFolder(const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
}

// The result goes back to RunSide as a check's verdict, where an empty string is a pass.
std::string Checked(const Digests& expected, const fs::path& folder) {
  return CompareDigests(expected, DigestFolder(folder));
}

}  // namespace

void MeasureExtraction(const ExtractionFixture& fixture, const BenchOptions& options, const fs::path& scratch) {
  const testing_support::XdvdfsWriter writer(*fixture.tree, fixture.placement);
  const bool package = fixture.container == Container::kGamesOnDemand;
  PrintTitle(fixture.title, Describe(FactsOf(writer)));
  const Source source = WriteSource(fixture, writer, scratch / "source");
  const Digests expected = ExpectedDigests(writer.root());
  const Digests source_digests = DigestFolder(scratch / "source");
  ::sync();

  const fs::path out = scratch / "out";
  const fs::path cli = launcher::ExeFolder().parent_path() / "orvane-cli";
  Command copy{{"cp", "-r"}};
  // The sources come first and the destination last. fresh_out has made the folder by then, so the
  // copies land inside it under their own names.
  copy.argv.insert(copy.argv.end(), source.copied.begin(), source.copied.end());
  copy.argv.push_back(out.string());
  // find also visits the folders, out among them, and "+" hands many paths to one sync process.
  const Command sync_copy{{"find", out.string(), "-exec", "sync", "{}", "+"}};
  const auto fresh_out = [&out] { FreshFolder(out); };
  const auto copy_is_whole = [&](const std::vector<fs::path>&) { return Checked(source_digests, out); };
  const std::string cp = package ? "cp -r" : "cp";
  const std::vector<Side> sides = {
      {"orvane-cli image extract",
       {{{cli.string(), "image", "extract", source.opened.string(), (out / "game").string()}}},
       fresh_out,
       [&](const std::vector<fs::path>&) { return Checked(expected, out / "game"); }},
      {cp, {copy}, fresh_out, copy_is_whole},
      {cp + " + sync", {copy, sync_copy}, fresh_out, copy_is_whole},
  };
  const std::vector<SideTimes> times = RunRounds(sides, options.pairs, scratch / "logs");
  PrintMedians(sides, times);
  char goal[96];
  std::snprintf(goal, sizeof goal, "<= %.2f (%.1f x faster)", 1 / kFasterThanDurableCopy, kFasterThanDurableCopy);
  // Pairs by round: 3 s against 4 s gives 0.75, which is within 1 / 1.2 = 0.83.
  RatioRow("orvane-cli / (" + cp + ", then sync of the copy)", PairedRatios(times[0], times[2]),
           1 / kFasterThanDurableCopy, goal);
  if (fixture.extract_xiso_ratio > 0) {
    std::snprintf(goal, sizeof goal, "<= %.2f (extract-xiso's measured ratio)", fixture.extract_xiso_ratio);
    RatioRow("orvane-cli / " + cp, PairedRatios(times[0], times[1]), fixture.extract_xiso_ratio, goal);
  } else {
    InfoRow("orvane-cli / " + cp, PairedRatios(times[0], times[1]), "(no goal)");
  }
  // This peak includes the warm-up run, whose time is not counted.
  MemoryRow("peak memory of orvane-cli image extract", times[0].peak_megabytes, kPeakMegabytes);
  fs::remove_all(out);
  fs::remove_all(scratch / "source");
}

}  // namespace bench
