// CheckExecutable on arbitrary bytes: every offset it follows must stay inside the buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "launcher/content/executable_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  launcher::ExpectedDigests digests;
  digests.executable = std::string(64, 'A');
  const launcher::Verdict v = launcher::CheckExecutable(launcher::Verdict{}, bytes, digests);
  if (v.ok || v.message.empty()) __builtin_trap();
  return 0;
}
