// CheckExecutable on arbitrary bytes: every offset it follows must stay inside the buffer, and no
// input but the expected one is accepted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "launcher/content/executable_check.h"
#include "testing/fuzz_seeds.h"
#include "testing/xex_builder.h"

namespace {

using testing_support::XexSpec;

std::vector<std::string> Seeds() {
  std::vector<std::string> seeds;
  // One seed for each wording that the media ID selects: supported, Japanese and any other
  // release.
  for (const std::uint32_t media_id : {0x5A3C9E17u, 0xB4D2071Au, 0x01020304u}) {
    XexSpec spec;
    spec.media_id = media_id;
    spec.total_size = 0x400;
    seeds.push_back(testing_support::BuildXex(spec));
  }
  XexSpec past_end;
  // Adding 0x150 to this offset in 32 bits would wrap to 0x140, so the seed aims at the bounds
  // test in MediaId.
  past_end.security_info_offset = 0xFFFFFFF0;
  past_end.total_size = 0x100;
  seeds.push_back(testing_support::BuildXex(past_end));
  // Passes the magic test but ends before the security info offset field.
  seeds.push_back("XEX2");
  return seeds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  testing_support::HandleSeedRequest(*argc, *argv, Seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  launcher::ExpectedDigests digests;
  // A well-formed digest, so DigestMatches gets as far as comparing it with the input's own
  // digest.
  digests.executable = std::string(64, 'A');
  const launcher::Verdict v = launcher::CheckExecutable(launcher::Verdict{}, bytes, digests);
  if (v.ok || v.message.empty()) __builtin_trap();
  return 0;
}
