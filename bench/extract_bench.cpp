// ExtractAll against `cp` (a disc image) and `cp -r` (a Games on Demand package with its data
// folder), run as programs of their own on the same files, interleaved round by round.
// Usage: bench_extract [MiB of file data per fixture, default 2048].
//
// Fixtures: disc images whose files all start on 4 KiB boundaries or all on odd 2 KiB sectors
// (real discs mix both; the two read differently fast), and Games on Demand packages of the same
// two trees (the odd one is the package "shifted by one sector").
//
// ExtractAll flushes every file to the disk before renaming it into place, which cp does not do;
// so each fixture is also copied with cp followed by sync of what it wrote, the like-for-like
// baseline. The goal is stated against plain cp.
#include <cstdio>
#include <cstdlib>

#include "bench/bench_support.h"
#include "launcher/content/image_source.h"
#include "testing/svod_writer.h"
#include "testing/xdvdfs_writer.h"

namespace {

using testing_support::FilePlacement;

constexpr int kRounds = 3;
constexpr std::uint64_t kFiles = 32;
constexpr double kGoal = 0.90;
const char* const kPackage = "7D31A0F2C4B98E6650D2";

struct Fixture {
  const char* label;
  FilePlacement placement;
  bool package;
};

testing_support::XdvdfsWriter Tree(std::uint64_t mib, FilePlacement placement) {
  std::vector<testing_support::XdvdfsNode> files;
  for (std::uint64_t i = 0; i < kFiles; ++i) {
    files.push_back(testing_support::PatternFile("file" + std::to_string(i) + ".bin", (mib << 20) / kFiles));
  }
  return testing_support::XdvdfsWriter(testing_support::Dir("", {testing_support::Dir("data", std::move(files))}),
                                       placement);
}

// The fixture's own files (source) and what the baselines copy: one image, or a package file
// and its data folder.
std::vector<std::string> Sources(const Fixture& fixture, const std::filesystem::path& folder) {
  if (!fixture.package) return {(folder / "game.iso").string()};
  return {(folder / kPackage).string(), (folder / (std::string(kPackage) + ".data")).string()};
}

void Measure(const Fixture& fixture, std::uint64_t mib, const std::filesystem::path& scratch) {
  const std::filesystem::path source = scratch / "source";
  const std::filesystem::path out = scratch / "out";
  std::filesystem::remove_all(source);
  std::filesystem::create_directories(source);
  const testing_support::XdvdfsWriter tree = Tree(mib, fixture.placement);
  if (fixture.package) {
    testing_support::WriteGodPackage(tree, source / kPackage, testing_support::SvodLayout::kConverted);
  } else {
    tree.WriteDiscImage(source / "game.iso", 0);
  }
  std::string error;
  const std::unique_ptr<launcher::ImageSource> image = fixture.package
                                                           ? launcher::OpenGodPackage(source / kPackage, error)
                                                           : launcher::OpenDiscImage(source / "game.iso", error);
  if (!image) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  const std::vector<std::string> sources = Sources(fixture, source);
  std::vector<std::string> cp = {"cp", "-r"};
  cp.insert(cp.end(), sources.begin(), sources.end());
  cp.push_back(out.string());
  // The copies, then one fsync per file and folder they made.
  const std::string durable = "cp -r " + std::string(fixture.package ? "\"$1\" \"$2\" \"$3\"" : "\"$1\" \"$2\"") +
                              " && find \"$" + (fixture.package ? "3" : "2") + "\" -exec sync {} +";
  std::vector<std::string> cp_sync = {"sh", "-c", durable, "sh"};
  cp_sync.insert(cp_sync.end(), sources.begin(), sources.end());
  cp_sync.push_back(out.string());
  const auto fresh_out = [&out] {
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    bench::SettleDisk();
  };
  std::vector<bench::Contender> contenders = {
      {fixture.package ? "cp -r" : "cp", fresh_out, [&] { return bench::RunProgram(cp); }},
      {fixture.package ? "cp -r, then sync" : "cp, then sync", fresh_out, [&] { return bench::RunProgram(cp_sync); }},
      {"ExtractAll", fresh_out, [&] { return image->ExtractAll(out / "game", {}, {}, error); }},
  };
  bench::RunInterleaved(contenders, kRounds);
  std::filesystem::remove_all(out);
  std::printf("%s (%llu MiB in %llu files, best of %d interleaved rounds)\n", fixture.label,
              static_cast<unsigned long long>(mib), static_cast<unsigned long long>(kFiles), kRounds);
  bench::PrintTimes(contenders, static_cast<double>(mib));
  bench::PrintRatio(fixture.package ? "ExtractAll / cp -r" : "ExtractAll / cp", contenders[0].best, contenders[2].best,
                    kGoal);
  bench::PrintRatio("ExtractAll / cp+sync", contenders[1].best, contenders[2].best, kGoal);
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t mib = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2048;
  bench::ScratchFolder scratch("orvane-bench-extract");
  std::printf("fixtures in %s\n", scratch.path().c_str());
  const Fixture fixtures[] = {
      {"disc image, files on 4 KiB boundaries", FilePlacement::kPageAligned, false},
      {"disc image, files on odd 2 KiB sectors", FilePlacement::kOddSectors, false},
      {"Games on Demand, files on 4 KiB boundaries", FilePlacement::kPageAligned, true},
      {"Games on Demand, shifted by one sector", FilePlacement::kOddSectors, true},
  };
  for (const Fixture& fixture : fixtures) Measure(fixture, mib, scratch.path());
  return 0;
}
