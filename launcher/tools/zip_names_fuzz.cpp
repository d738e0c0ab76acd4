// The zip name reader on arbitrary bytes: it reads within them or says the archive is unreadable.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "launcher/tools/zip_names.h"
#include "testing/fuzz_seeds.h"
#include "testing/stored_zip_writer.h"
#include "testing/temp_dir.h"

namespace {

std::vector<std::string> Seeds() {
  testing_support::TempDir temp;
  testing_support::StoredZipWriter flat(temp / "flat.zip");
  flat.AddFile("Orvane.exe", "MZ");
  flat.AddFolder("payload");
  flat.AddFile("payload/../x", "climbs");
  flat.Finish();
  testing_support::StoredZipWriter empty(temp / "empty.zip");
  empty.Finish();
  const std::string archive = testing_support::ReadFile(temp / "flat.zip");
  return {archive, testing_support::ReadFile(temp / "empty.zip"), archive.substr(0, archive.size() - 3)};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  testing_support::HandleSeedRequest(*argc, *argv, Seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const std::optional<std::vector<std::string>> names = launcher::ReadZipNames(in, size);
  if (!names) return 0;
  std::size_t bytes = 0;
  for (const std::string& name : *names) bytes += name.size();
  // Every name was read from its own bytes of the input: the directory's, or a local header's.
  if (bytes > 2 * size) __builtin_trap();
  return 0;
}
