// The package header reader and IdentifyPackage on arbitrary files. The input is written to a
// file because identification reads the file (title updates are hashed from disk).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "launcher/content/identify_package.h"
#include "launcher/content/package_header.h"

namespace {

std::filesystem::path FuzzFile() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("orvane-package-fuzz-" + std::to_string(::getpid()));
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Most inputs get one of the three magics, so that the fuzzer spends its time past them.
  std::string bytes(reinterpret_cast<const char*>(data), size);
  static const char* const kMagics[] = {"CON ", "LIVE", "PIRS"};
  if (bytes.size() >= 4 && static_cast<unsigned char>(bytes[0]) % 4 != 3) {
    bytes.replace(0, 4, kMagics[static_cast<unsigned char>(bytes[0]) % 4]);
  }
  const launcher::PackageHeader parsed =
      launcher::ParsePackageHeader(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  {
    std::ofstream out(FuzzFile(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const launcher::PackageHeader header = launcher::ReadPackageHeader(FuzzFile());
  if (header.recognised != parsed.recognised || header.display_name != parsed.display_name) __builtin_trap();
  if (header.recognised) {
    const launcher::Verdict v = launcher::IdentifyPackage(FuzzFile(), header, launcher::ExpectedDigests{"", ""});
    if (v.message.empty() || v.path != FuzzFile()) __builtin_trap();
    if (v.ok && v.kind != launcher::ContentKind::Dlc) __builtin_trap();  // no digest is configured here
  }
  return 0;
}
