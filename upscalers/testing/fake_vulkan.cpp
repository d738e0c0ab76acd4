/*
 * Supplies device records whose handles are plain numbers and whose instance lookup knows a single
 * function, which reports the vendor ID from a shared record. Queries and failed instance lookups
 * are counted in that record, so a test resets it, picks the vendor, runs the library and then
 * reads the counts.
 */
#include "upscalers/testing/fake_vulkan.h"

#include <string.h>

namespace upscalers_testing {
namespace {

constexpr uintptr_t kInstanceBase = 0x1000;

VKAPI_ATTR void VKAPI_CALL GetPhysicalDeviceProperties(VkPhysicalDevice, VkPhysicalDeviceProperties* properties) {
  ++Vulkan().property_queries;
  *properties = {};
  properties->vendorID = Vulkan().vendor_id;
}

VKAPI_ATTR PFN_vkVoidFunction VKAPI_CALL GetInstanceProcAddr(VkInstance instance, const char* name) {
  const auto value = reinterpret_cast<uintptr_t>(instance);
  // Accepts seeds 0 to 0xFF: seed 0x10 gives instance 0x1010, while 0x100 gives 0x1100 and the
  // lookup fails.
  if (value >= kInstanceBase && value < kInstanceBase + 0x100 && strcmp(name, "vkGetPhysicalDeviceProperties") == 0) {
    return reinterpret_cast<PFN_vkVoidFunction>(&GetPhysicalDeviceProperties);
  }
  ++Vulkan().unknown_lookups;
  return nullptr;
}

// Finds nothing and, unlike the instance lookup, counts nothing.
VKAPI_ATTR PFN_vkVoidFunction VKAPI_CALL GetDeviceProcAddr(VkDevice, const char*) { return nullptr; }

}  // namespace

FakeVulkan& Vulkan() {
  static FakeVulkan vulkan;
  return vulkan;
}

void ResetVulkan() { Vulkan() = FakeVulkan{}; }

Rf2UpscaleDevice FakeDevice(uintptr_t seed) {
  static const wchar_t kAppData[] = L"C:\\Game\\ngx";
  Rf2UpscaleDevice device = {};
  device.instance = FakeHandle<VkInstance>(kInstanceBase + seed);
  device.physical_device = FakeHandle<VkPhysicalDevice>(0x2000 + seed);
  device.device = FakeHandle<VkDevice>(0x3000 + seed);
  device.get_instance_proc_addr = &GetInstanceProcAddr;
  device.get_device_proc_addr = &GetDeviceProcAddr;
  device.app_data_path = kAppData;
  return device;
}

}  // namespace upscalers_testing
