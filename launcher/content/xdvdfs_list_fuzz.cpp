// The file system walk over any bytes: the input is the address space from the volume descriptor
// (0x10000) on, so the mutations spend their effort on the descriptor and the tables.
#include <cstddef>
#include <cstdint>
#include <string>

#include "launcher/content/image_source.h"
#include "testing/fuzz_seeds.h"
#include "testing/memory_image.h"
#include "testing/xdvdfs_writer.h"

namespace {

using namespace testing_support;

// Length of the zero filler that TestOneInput puts in front of the input, and of the part Seeds
// cuts off. The two must match, or the seeds' descriptors land in the wrong place.
constexpr std::size_t kDescriptorOffset = 0x10000;

// Sound trees and trees with broken links, so mutation starts from both accepted and damaged
// tables.
std::vector<std::string> Seeds() {
  const XdvdfsNode trees[] = {
      Dir("", {File("default.xex", "XEX2"), Dir("media", {File("a.bik", "1"), File("b.bik", "22")})}),
      Dir("", {File("a", "1"), File("b", "2"), File("c", "3")}, TableFault::kLoop),
      Dir("", {File("a", "1"), File("b", "2"), File("c", "3")}, TableFault::kLinkPastEnd),
      Dir("", {File("x:y", "1"), Dir("empty", {}), NestedDirs(5, {File("deep", "z")})}),
  };
  std::vector<std::string> seeds;
  for (const XdvdfsNode& tree : trees) seeds.push_back(XdvdfsWriter(tree).Image().substr(kDescriptorOffset));
  return seeds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  HandleSeedRequest(*argc, *argv, Seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string image(kDescriptorOffset, '\0');
  image.append(reinterpret_cast<const char*>(data), size);
  MemoryImage source(std::move(image));
  std::vector<launcher::ImageEntry> entries;
  std::string error;
  // Refusing the input is a valid result.
  if (!source.ListFiles(entries, error)) return 0;
  std::vector<std::uint8_t> bytes;
  for (const launcher::ImageEntry& entry : entries) {
    // Listed paths must be relative and end in a name: "media/a.bik" passes, while "/a" or
    // "media/" traps, which the fuzzer reports as a crash.
    if (entry.path.empty() || entry.path.front() == '/' || entry.path.back() == '/') __builtin_trap();
    // The result is ignored because an entry may point past the input's end.
    if (!entry.is_directory) source.ReadFile(entry, bytes);
  }
  return 0;
}
