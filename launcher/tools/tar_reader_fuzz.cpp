// The tar reader on arbitrary bytes, plain or as the data of a gzip or xz file (the first byte
// chooses): it reads within them, every entry's data at most its size, and ends with End or
// Damaged.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "launcher/tools/inflate_stream.h"
#include "launcher/tools/tar_reader.h"
#include "launcher/tools/xz_stream.h"
#include "testing/compressed_files.h"
#include "testing/fuzz_seeds.h"
#include "testing/memory_stream.h"
#include "testing/tar_writer.h"
#include "testing/temp_dir.h"

namespace {

std::vector<std::string> Seeds() {
  testing_support::TempDir temp;
  {
    testing_support::TarWriter tar(temp / "a.tar");
    tar.AddFolder("top");
    tar.AddFile("top/file", "bytes", 0755);
    tar.AddLink("top/link", "file", testing_support::kTarSymbolicLink);
    tar.AddRecord(testing_support::UstarHeader("././@LongLink", 6, 'L', 0644), std::string("long/\0", 6));
    tar.AddFile("short", "x");
    tar.Finish();
  }
  const std::string tar = testing_support::ReadFile(temp / "a.tar");
  return {"t" + tar, "g" + testing_support::Gzipped(tar), "x" + testing_support::Xzipped(tar)};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  testing_support::HandleSeedRequest(*argc, *argv, Seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  testing_support::MemoryStream input(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), 61);
  std::unique_ptr<launcher::ByteStream> decompressed;
  if (data[0] == 'g') decompressed = std::make_unique<launcher::InflateStream>(input, launcher::DeflateWrapping::Gzip);
  if (data[0] == 'x') decompressed = std::make_unique<launcher::XzStream>(input);
  launcher::TarReader reader(decompressed ? *decompressed : input);
  launcher::TarEntry entry;
  for (int entries = 0; reader.Next(entry) == launcher::TarNext::Entry; ++entries) {
    if (entries > 100000) __builtin_trap();  // every entry takes a block of the input at least
    std::uint64_t read = 0;
    char buffer[4096];
    std::int64_t got;
    while ((got = reader.ReadData(buffer, sizeof buffer)) > 0) read += static_cast<std::uint64_t>(got);
    if (read > entry.size) __builtin_trap();
  }
  return 0;
}
