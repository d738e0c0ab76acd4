// Extraction of a disc image and of a Games on Demand package with the same files, each against
// a plain read/write copy of the same number of bytes with the same 8 MiB buffer, in one run.
// Usage: bench_extract [MiB of file data, default 2048]. Prints throughput ratios (copy time
// divided by extraction time; 1.0 is as fast as the copy).
#include <cstdio>
#include <cstdlib>

#include "bench/bench_support.h"
#include "launcher/content/image_source.h"
#include "testing/svod_writer.h"
#include "testing/xdvdfs_writer.h"

namespace {

using testing_support::Dir;
using testing_support::PatternFile;
using testing_support::XdvdfsNode;

constexpr std::size_t kBuffer = 0x800000;
constexpr int kRounds = 3;

double TimeExtraction(launcher::ImageSource& image, const std::filesystem::path& out) {
  return bench::BestSeconds(
      kRounds, [&out] { std::filesystem::remove_all(out); },
      [&image, &out] {
        std::string error;
        if (image.ExtractAll(out, {}, {}, error)) return true;
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
      });
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t mib = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2048;
  const std::uint64_t files = 32;
  std::vector<XdvdfsNode> children;
  for (std::uint64_t i = 0; i < files; ++i) {
    children.push_back(PatternFile("file" + std::to_string(i) + ".bin", (mib << 20) / files));
  }
  const testing_support::XdvdfsWriter writer(Dir("", {Dir("data", std::move(children))}));
  bench::ScratchFolder scratch("orvane-bench-extract");
  const std::filesystem::path iso = scratch.path() / "game.iso";
  const std::filesystem::path package = scratch.path() / "7D31A0F2C4B98E6650D2";
  std::printf("writing a %llu MiB image and package in %s\n", static_cast<unsigned long long>(mib),
              scratch.path().c_str());
  writer.WriteDiscImage(iso, 0);
  testing_support::WriteGodPackage(writer, package, testing_support::SvodLayout::kConverted);

  const std::filesystem::path copy = scratch.path() / "copy.bin";
  const double plain = bench::BestSeconds(
      kRounds, [&copy] { std::filesystem::remove(copy); }, [&] { return bench::PlainCopy(iso, copy, kBuffer); });
  std::filesystem::remove(copy);

  std::string error;
  const std::unique_ptr<launcher::ImageSource> disc = launcher::OpenDiscImage(iso, error);
  const std::unique_ptr<launcher::ImageSource> god = launcher::OpenGodPackage(package, error);
  if (!disc || !god) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const double disc_seconds = TimeExtraction(*disc, scratch.path() / "out-disc");
  std::filesystem::remove_all(scratch.path() / "out-disc");
  const double god_seconds = TimeExtraction(*god, scratch.path() / "out-god");

  const double image_mib = static_cast<double>(writer.End()) / (1 << 20);
  std::printf("plain copy of the image:        %.3f s (%.0f MiB/s)\n", plain, image_mib / plain);
  std::printf("ExtractAll, disc image:         %.3f s  ratio %.2f (goal >= 0.90)\n", disc_seconds,
              plain / disc_seconds);
  std::printf("ExtractAll, Games on Demand:    %.3f s  ratio %.2f (goal >= 0.85)\n", god_seconds, plain / god_seconds);
  return 0;
}
