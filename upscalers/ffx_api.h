// AMD FidelityFX API as reached through its loader, amd_fidelityfx_loader_vk.dll: the three entry
// points and the descriptors this library passes, declared from the published API with its binary
// layout (x64). Every descriptor starts with a header of a 64-bit type and a next pointer; the
// loader walks that chain.
#ifndef RF2_UPSCALERS_FFX_API_H
#define RF2_UPSCALERS_FFX_API_H

#include <stddef.h>
#include <stdint.h>
#include <vulkan/vulkan_core.h>
#include <wchar.h>

namespace upscalers {

using FfxReturnCode = uint32_t;  // 0 is success
using FfxContext = void*;

struct FfxApiHeader {
  uint64_t type;
  FfxApiHeader* next;
};

struct FfxAllocationCallbacks;  // never passed: the loader allocates with its own defaults

using FfxApiMessage = void (*)(uint32_t type, const wchar_t* message);
using PfnFfxCreateContext = FfxReturnCode (*)(FfxContext* context, FfxApiHeader* descriptor,
                                              const FfxAllocationCallbacks* allocation);
using PfnFfxDestroyContext = FfxReturnCode (*)(FfxContext* context, const FfxAllocationCallbacks* allocation);
using PfnFfxDispatch = FfxReturnCode (*)(FfxContext* context, const FfxApiHeader* descriptor);

struct FfxApiDimensions2D {
  uint32_t width;
  uint32_t height;
};
struct FfxApiFloatCoords2D {
  float x;
  float y;
};

struct FfxApiResourceDescription {
  uint32_t type;
  uint32_t format;
  uint32_t width;
  uint32_t height;
  uint32_t depth;
  uint32_t mip_count;
  uint32_t flags;
  uint32_t usage;
};
struct FfxApiResource {
  void* resource;  // the VkImage
  FfxApiResourceDescription description;
  uint32_t state;
};

inline constexpr uint64_t kFfxCreateContextUpscale = 0x00010000;
inline constexpr uint64_t kFfxDispatchUpscale = 0x00010001;
// The Vulkan backend descriptor as numbered by the FidelityFX API generation that ships
// amd_fidelityfx_loader_vk.dll, the loader this library loads (the newer SDK's); that loader
// knows its backend by this number, so it stays as it is.
inline constexpr uint64_t kFfxCreateBackendVulkan = 0x01000003;

inline constexpr uint32_t kFfxResourceTexture2D = 2;
inline constexpr uint32_t kFfxUsageReadOnly = 0;
inline constexpr uint32_t kFfxUsageUnorderedAccess = 2;
// A depth (and stencil) image must say so, or the runtime builds a colour view of it.
inline constexpr uint32_t kFfxUsageDepthTarget = 4;
inline constexpr uint32_t kFfxUsageStencilTarget = 32;
inline constexpr uint32_t kFfxStateUnorderedAccess = 2;
inline constexpr uint32_t kFfxStateComputeRead = 4;

struct FfxCreateContextDescUpscale {
  FfxApiHeader header;
  uint32_t flags;
  FfxApiDimensions2D max_render_size;
  FfxApiDimensions2D max_upscale_size;
  FfxApiMessage message_callback;
};

struct FfxCreateBackendVkDesc {
  FfxApiHeader header;
  VkDevice device;
  VkPhysicalDevice physical_device;
  PFN_vkGetDeviceProcAddr get_device_proc_addr;
};

struct FfxDispatchDescUpscale {
  FfxApiHeader header;
  void* command_list;
  FfxApiResource color;
  FfxApiResource depth;
  FfxApiResource motion_vectors;
  FfxApiResource exposure;
  FfxApiResource reactive;
  FfxApiResource transparency_and_composition;
  FfxApiResource output;
  FfxApiFloatCoords2D jitter_offset;
  FfxApiFloatCoords2D motion_vector_scale;
  FfxApiDimensions2D render_size;
  FfxApiDimensions2D upscale_size;
  bool enable_sharpening;
  float sharpness;
  float frame_time_delta;
  float pre_exposure;
  bool reset;
  float camera_near;
  float camera_far;
  float camera_fov_angle_vertical;
  float view_space_to_meters_factor;
  uint32_t flags;
};

// The loader reads these as its own headers lay them out.
static_assert(sizeof(FfxApiHeader) == 16);
static_assert(sizeof(FfxApiResourceDescription) == 32);
static_assert(offsetof(FfxApiResource, state) == 40 && sizeof(FfxApiResource) == 48);
static_assert(offsetof(FfxCreateContextDescUpscale, flags) == 16);
static_assert(offsetof(FfxCreateContextDescUpscale, max_render_size) == 20);
static_assert(offsetof(FfxCreateContextDescUpscale, max_upscale_size) == 28);
static_assert(offsetof(FfxCreateContextDescUpscale, message_callback) == 40);
static_assert(sizeof(FfxCreateContextDescUpscale) == 48);
static_assert(offsetof(FfxCreateBackendVkDesc, device) == 16);
static_assert(sizeof(FfxCreateBackendVkDesc) == 40);
static_assert(offsetof(FfxDispatchDescUpscale, command_list) == 16);
static_assert(offsetof(FfxDispatchDescUpscale, color) == 24);
static_assert(offsetof(FfxDispatchDescUpscale, output) == 312);
static_assert(offsetof(FfxDispatchDescUpscale, jitter_offset) == 360);
static_assert(offsetof(FfxDispatchDescUpscale, render_size) == 376);
static_assert(offsetof(FfxDispatchDescUpscale, enable_sharpening) == 392);
static_assert(offsetof(FfxDispatchDescUpscale, sharpness) == 396);
static_assert(offsetof(FfxDispatchDescUpscale, reset) == 408);
static_assert(offsetof(FfxDispatchDescUpscale, camera_near) == 412);
static_assert(offsetof(FfxDispatchDescUpscale, flags) == 428);
static_assert(sizeof(FfxDispatchDescUpscale) == 432);

}  // namespace upscalers

#endif
