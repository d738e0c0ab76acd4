// The package header reader and IdentifyPackage on arbitrary files. The input is written to a
// file because identification reads the file (title updates are hashed from disk).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "launcher/content/identify_package.h"
#include "launcher/content/package_header.h"
#include "testing/fuzz_seeds.h"
#include "testing/stfs_builder.h"

namespace {

using testing_support::StfsSpec;

// Starting inputs that cover the three magics and several content types. The last name opens with
// a lone surrogate, so the name conversion meets malformed UTF-16 from the start.
std::vector<std::string> Seeds() {
  const struct {
    const char* magic;
    std::uint32_t content_type;
    std::uint32_t media_id;
    std::u16string name;
  } kinds[] = {
      {"CON ", 0x00000002, 0x5A3C9E17, u"Mission"}, {"LIVE", 0x000B0000, 0x5A3C9E17, u"Title Update #3"},
      {"PIRS", 0x000B0000, 0xB4D2071A, u""},        {"LIVE", 0x00007000, 0x5A3C9E17, u"Ravenfall II"},
      {"CON ", 0x00000001, 0, u"\xD800x"},
  };
  std::vector<std::string> seeds;
  for (const auto& kind : kinds) {
    StfsSpec spec;
    spec.magic = kind.magic;
    spec.content_type = kind.content_type;
    spec.media_id = kind.media_id;
    spec.display_name = kind.name;
    // The least size the parser accepts; a shorter seed would stop at the size check and reach
    // none of the field decoding.
    spec.total_size = 0x500;
    seeds.push_back(testing_support::BuildStfsHeader(spec));
  }
  return seeds;
}

// The process id keeps fuzzers running side by side from overwriting each other's input.
std::filesystem::path FuzzFile() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("orvane-package-fuzz-" + std::to_string(::getpid()));
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  testing_support::HandleSeedRequest(*argc, *argv, Seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const launcher::PackageHeader parsed = launcher::ParsePackageHeader(data, size);
  {
    // The inner scope closes and so flushes the stream; otherwise the read below could find the
    // file incomplete.
    std::ofstream out(FuzzFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const launcher::PackageHeader header = launcher::ReadPackageHeader(FuzzFile());
  // Both routes must agree at any length: at 0x4FF bytes the parser refuses the size and the
  // reader cannot fill its buffer, while beyond 0x500 both ignore the rest.
  if (header.recognised != parsed.recognised || header.display_name != parsed.display_name) __builtin_trap();
  if (header.recognised) {
    const launcher::Verdict v = launcher::IdentifyPackage(FuzzFile(), header, launcher::ExpectedDigests{"", ""});
    // Accepted or not, a package gets a message and keeps the path it was asked about.
    if (v.message.empty() || v.path != FuzzFile()) __builtin_trap();
    if (v.ok && v.kind != launcher::ContentKind::Dlc) __builtin_trap();  // no digest is configured here
  }
  return 0;
}
