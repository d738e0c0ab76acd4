// Fake Vulkan handles and proc-address functions: enough for the library to read a physical
// device's vendor ID, which the test chooses.
#ifndef RF2_UPSCALERS_TESTING_FAKE_VULKAN_H
#define RF2_UPSCALERS_TESTING_FAKE_VULKAN_H

#include <stdint.h>

#include "upscalers/rf2_upscalers.h"

namespace upscalers_testing {

inline constexpr uint32_t kNvidia = 0x10DE;
inline constexpr uint32_t kAmd = 0x1002;

struct FakeVulkan {
  uint32_t vendor_id = kNvidia;
  int property_queries = 0;  // calls of vkGetPhysicalDeviceProperties
  int unknown_lookups = 0;   // proc-address lookups of anything else, or on another instance
};

FakeVulkan& Vulkan();
void ResetVulkan();

// A device record of fake handles; `seed` makes distinct handles for a second device.
Rf2UpscaleDevice FakeDevice(uintptr_t seed = 0);

// A non-dispatchable or dispatchable fake handle of the given value.
template <typename Handle>
Handle FakeHandle(uintptr_t value) {
  return reinterpret_cast<Handle>(value);
}

}  // namespace upscalers_testing

#endif
