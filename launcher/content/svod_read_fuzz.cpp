// Reads at any offset and length from Games on Demand data in both layouts, checked byte for byte
// against a model of what was written: known bytes in a few regions around the data file and hash
// group boundaries, zeros in the holes between them, and failure for anything outside the data.
//
// Input: records of 8 bytes: layout (bit 0), anchor (one of the boundaries), a signed 24-bit
// distance from the anchor, a 16-bit length and a byte that is not used.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

#include "launcher/content/image_source.h"
#include "launcher/platform/byte_order.h"
#include "testing/fuzz_seeds.h"
#include "testing/svod_writer.h"

namespace {

using testing_support::SvodLayout;

constexpr std::uint64_t kFileSpan = 0xA1C4000;
constexpr std::uint64_t kGroupData = 204 * 0x1000;

struct Region {
  std::uint64_t start;
  std::string bytes;
};

const std::uint64_t kAnchors[] = {0x10000, kFileSpan, kFileSpan + kGroupData, 2 * kFileSpan, 2 * kFileSpan + 0x12000};

unsigned char AddressByte(std::uint64_t address) {
  return static_cast<unsigned char>((address * 131 + (address >> 12) * 17 + 3) & 0xFF);
}

Region MakeRegion(std::uint64_t start, std::uint64_t end) {
  Region region{start, std::string(end - start, '\0')};
  for (std::uint64_t a = start; a < end; ++a) region.bytes[a - start] = static_cast<char>(AddressByte(a));
  return region;
}

class Fixture {
 public:
  Fixture() : folder_(std::filesystem::temp_directory_path() / ("orvane-fuzz-svod-" + std::to_string(getpid()))) {
    regions_.push_back(MakeRegion(0, 0x20000));
    regions_[0].bytes.replace(0x10000, 20, "MICROSOFT*XBOX*MEDIA");
    regions_.push_back(MakeRegion(kFileSpan - 0x3000, kFileSpan + kGroupData + 0x4000));
    regions_.push_back(MakeRegion(2 * kFileSpan - 0x2000, kAnchors[4]));
    for (const SvodLayout layout : {SvodLayout::kConverted, SvodLayout::kEnhanced}) {
      const std::filesystem::path package = folder_ / (layout == SvodLayout::kConverted ? "converted" : "enhanced");
      {
        testing_support::SvodWriter writer(package, layout);
        for (const Region& region : regions_) writer.Write(region.start, region.bytes.data(), region.bytes.size());
      }
      std::string error;
      images_.push_back(launcher::OpenGodPackage(package, error));
      if (!images_.back()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
      }
    }
  }
  ~Fixture() {
    images_.clear();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  launcher::ImageSource& image(int layout) { return *images_[layout]; }
  // The first readable address of the layout and one past the last.
  std::uint64_t Start(int layout) const { return layout == 0 ? 0 : 0x10000; }
  std::uint64_t End() const { return kAnchors[4]; }

  // The bytes written at [offset, offset + length): the regions' bytes, zeros in the holes of the
  // sparse data files between them.
  std::string Expected(std::uint64_t offset, std::size_t length) const {
    std::string expected(length, '\0');
    for (const Region& region : regions_) {
      const std::uint64_t from = std::max(offset, region.start);
      const std::uint64_t to = std::min(offset + length, region.start + region.bytes.size());
      if (from < to) expected.replace(from - offset, to - from, region.bytes, from - region.start, to - from);
    }
    return expected;
  }

 private:
  std::filesystem::path folder_;
  std::vector<Region> regions_;
  std::vector<std::unique_ptr<launcher::ImageSource>> images_;
};

Fixture* fixture = nullptr;

std::string Record(int layout, int anchor, std::int32_t distance, std::uint32_t length) {
  const std::uint32_t d = static_cast<std::uint32_t>(distance + 0x800000);
  const char bytes[8] = {static_cast<char>(layout),
                         static_cast<char>(anchor),
                         static_cast<char>(d & 0xFF),
                         static_cast<char>((d >> 8) & 0xFF),
                         static_cast<char>((d >> 16) & 0xFF),
                         static_cast<char>(length & 0xFF),
                         static_cast<char>((length >> 8) & 0xFF),
                         0};
  return std::string(bytes, 8);
}

std::vector<std::string> Seeds() {
  return {Record(0, 0, 0, 32) + Record(1, 0, 0, 32),
          Record(0, 1, -100, 200) + Record(1, 1, -100, 200),
          Record(0, 2, -5000, 10000),
          Record(1, 3, -10, 0x3000),
          Record(0, 4, -16, 32) + Record(1, 4, -1, 1),
          Record(1, 0, -1, 2)};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  testing_support::HandleSeedRequest(*argc, *argv, Seeds);
  static Fixture instance;
  fixture = &instance;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string got;
  for (std::size_t at = 0; at + 8 <= size; at += 8) {
    const std::uint8_t* r = data + at;
    const int layout = r[0] & 1;
    const std::uint64_t anchor = kAnchors[r[1] % 5];
    const std::int64_t distance = static_cast<std::int64_t>(launcher::ReadLe24(r + 2)) - 0x800000;
    const std::size_t length = launcher::ReadLe16(r + 5);
    // An empty read asks for nothing, so whether it "succeeds" says nothing about the mapping.
    if (length == 0 || (distance < 0 && static_cast<std::uint64_t>(-distance) > anchor)) continue;
    const std::uint64_t offset = anchor + distance;
    got.assign(length, '\x55');
    const bool read = fixture->image(layout).ReadAt(offset, got.data(), length);
    const bool inside = offset >= fixture->Start(layout) && offset + length <= fixture->End();
    if (read != inside) __builtin_trap();
    if (read && got != fixture->Expected(offset, length)) __builtin_trap();
  }
  return 0;
}
