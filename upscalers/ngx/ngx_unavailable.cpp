// The NGX layer linked when the library is built without NVIDIA's SDK. Initialisation fails, so
// DLSS reports itself unavailable and the rest is never reached; the other entry points fail too
// in case a caller gets that far.
#include "upscalers/ngx/ngx_api.h"

using upscalers::kNgxFail;

extern "C" {

NVSDK_NGX_Result NVSDK_NGX_VULKAN_Init_with_ProjectID(const char*, int, const char*, const wchar_t*, VkInstance,
                                                      VkPhysicalDevice, VkDevice, PFN_vkGetInstanceProcAddr,
                                                      PFN_vkGetDeviceProcAddr, const NVSDK_NGX_FeatureCommonInfo*,
                                                      int) {
  return kNgxFail;
}

NVSDK_NGX_Result NVSDK_NGX_VULKAN_GetCapabilityParameters(NVSDK_NGX_Parameter** parameters) {
  if (parameters != nullptr) *parameters = nullptr;
  return kNgxFail;
}

NVSDK_NGX_Result NVSDK_NGX_VULKAN_CreateFeature(VkCommandBuffer, int, NVSDK_NGX_Parameter*, NVSDK_NGX_Handle** handle) {
  if (handle != nullptr) *handle = nullptr;
  return kNgxFail;
}

NVSDK_NGX_Result NVSDK_NGX_VULKAN_ReleaseFeature(NVSDK_NGX_Handle*) { return kNgxFail; }

NVSDK_NGX_Result NVSDK_NGX_VULKAN_EvaluateFeature(VkCommandBuffer, const NVSDK_NGX_Handle*, const NVSDK_NGX_Parameter*,
                                                  PFN_NVSDK_NGX_ProgressCallback) {
  return kNgxFail;
}

void NVSDK_NGX_Parameter_SetUI(NVSDK_NGX_Parameter*, const char*, unsigned int) {}
void NVSDK_NGX_Parameter_SetI(NVSDK_NGX_Parameter*, const char*, int) {}
void NVSDK_NGX_Parameter_SetF(NVSDK_NGX_Parameter*, const char*, float) {}
void NVSDK_NGX_Parameter_SetVoidPointer(NVSDK_NGX_Parameter*, const char*, void*) {}

NVSDK_NGX_Result NVSDK_NGX_Parameter_GetI(NVSDK_NGX_Parameter*, const char*, int*) { return kNgxFail; }

}  // extern "C"
