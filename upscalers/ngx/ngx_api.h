// The few entry points of the NVIDIA NGX SDK (Vulkan) this library calls, declared from NGX's
// published C interface: the names, argument order and values below are the SDK's, so that the
// SDK's static library links against these declarations. Without the SDK the library links our
// own layer in ngx_unavailable.cpp instead.
#ifndef RF2_UPSCALERS_NGX_NGX_API_H
#define RF2_UPSCALERS_NGX_NGX_API_H

#include <stddef.h>
#include <stdint.h>
#include <vulkan/vulkan_core.h>
#include <wchar.h>

extern "C" {

// Opaque to callers: NGX hands out pointers to them.
struct NVSDK_NGX_Parameter;
struct NVSDK_NGX_Handle;
struct NVSDK_NGX_FeatureCommonInfo;

// NGX results: success is 1; a failure has 0xBAD in its top 12 bits and a reason below.
typedef uint32_t NVSDK_NGX_Result;
typedef void (*PFN_NVSDK_NGX_ProgressCallback)(float current_progress, bool* should_cancel);

// Image description NGX reads for every texture input and output (NVSDK_NGX_Resource_VK).
struct NVSDK_NGX_ImageViewInfo_VK {
  VkImageView ImageView;
  VkImage Image;
  VkImageSubresourceRange SubresourceRange;
  VkFormat Format;
  unsigned int Width;
  unsigned int Height;
};
struct NVSDK_NGX_BufferInfo_VK {
  VkBuffer Buffer;
  unsigned int SizeInBytes;
};
struct NVSDK_NGX_Resource_VK {
  union {
    NVSDK_NGX_ImageViewInfo_VK ImageViewInfo;
    NVSDK_NGX_BufferInfo_VK BufferInfo;
  } Resource;
  int Type;  // 0 image view, 1 buffer
  bool ReadWrite;
};

NVSDK_NGX_Result NVSDK_NGX_VULKAN_Init_with_ProjectID(const char* project_id, int engine_type,
                                                      const char* engine_version, const wchar_t* application_data_path,
                                                      VkInstance instance, VkPhysicalDevice physical_device,
                                                      VkDevice device, PFN_vkGetInstanceProcAddr get_instance_proc_addr,
                                                      PFN_vkGetDeviceProcAddr get_device_proc_addr,
                                                      const NVSDK_NGX_FeatureCommonInfo* feature_info, int sdk_version);
NVSDK_NGX_Result NVSDK_NGX_VULKAN_GetCapabilityParameters(NVSDK_NGX_Parameter** parameters);
NVSDK_NGX_Result NVSDK_NGX_VULKAN_CreateFeature(VkCommandBuffer command_buffer, int feature,
                                                NVSDK_NGX_Parameter* parameters, NVSDK_NGX_Handle** handle);
NVSDK_NGX_Result NVSDK_NGX_VULKAN_ReleaseFeature(NVSDK_NGX_Handle* handle);
NVSDK_NGX_Result NVSDK_NGX_VULKAN_EvaluateFeature(VkCommandBuffer command_buffer, const NVSDK_NGX_Handle* handle,
                                                  const NVSDK_NGX_Parameter* parameters,
                                                  PFN_NVSDK_NGX_ProgressCallback callback);

void NVSDK_NGX_Parameter_SetUI(NVSDK_NGX_Parameter* parameters, const char* name, unsigned int value);
void NVSDK_NGX_Parameter_SetI(NVSDK_NGX_Parameter* parameters, const char* name, int value);
void NVSDK_NGX_Parameter_SetF(NVSDK_NGX_Parameter* parameters, const char* name, float value);
void NVSDK_NGX_Parameter_SetVoidPointer(NVSDK_NGX_Parameter* parameters, const char* name, void* value);
NVSDK_NGX_Result NVSDK_NGX_Parameter_GetI(NVSDK_NGX_Parameter* parameters, const char* name, int* value);

}  // extern "C"

namespace upscalers {

inline constexpr NVSDK_NGX_Result kNgxSuccess = 0x1;
inline constexpr NVSDK_NGX_Result kNgxFail = 0xBAD00000;
inline constexpr int kNgxEngineCustom = 0;
inline constexpr int kNgxSdkVersion = 0x15;
inline constexpr int kNgxFeatureSuperSampling = 1;
inline constexpr int kNgxResourceImageView = 0;

inline bool NgxFailed(NVSDK_NGX_Result result) { return (result & 0xFFF00000u) == kNgxFail; }

// NGX reads these records as laid out by its own (MSVC x64) headers.
static_assert(sizeof(VkImageSubresourceRange) == 20);
static_assert(offsetof(NVSDK_NGX_ImageViewInfo_VK, SubresourceRange) == 16);
static_assert(offsetof(NVSDK_NGX_ImageViewInfo_VK, Format) == 36);
static_assert(sizeof(NVSDK_NGX_ImageViewInfo_VK) == 48);
static_assert(offsetof(NVSDK_NGX_Resource_VK, Type) == 48);
static_assert(offsetof(NVSDK_NGX_Resource_VK, ReadWrite) == 52);
static_assert(sizeof(NVSDK_NGX_Resource_VK) == 56);

}  // namespace upscalers

#endif
