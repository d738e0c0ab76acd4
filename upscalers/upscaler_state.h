// Everything the library remembers between calls. The exported functions use one instance for the
// whole process; tests make their own.
#ifndef RF2_UPSCALERS_UPSCALER_STATE_H
#define RF2_UPSCALERS_UPSCALER_STATE_H

#include <optional>

#include "upscalers/ffx_api.h"
#include "upscalers/ngx/ngx_api.h"

namespace upscalers {

inline constexpr int kBackendDlss = 1;
inline constexpr int kBackendFsr = 2;

// A backend is probed once; its answer holds for the rest of the process.
struct BackendProbe {
  bool probed = false;
  bool available = false;
};

struct FsrEntryPoints {
  PfnFfxCreateContext create_context = nullptr;
  PfnFfxDestroyContext destroy_context = nullptr;
  PfnFfxDispatch dispatch = nullptr;
};

struct UpscalerState {
  // Found through the normal DLL search, so the game ships it beside its executable.
  const wchar_t* fsr_loader_name = L"amd_fidelityfx_loader_vk.dll";

  BackendProbe dlss_probe;
  BackendProbe fsr_probe;

  // From the DLSS probe; reused for creating and evaluating every feature.
  NVSDK_NGX_Parameter* ngx_parameters = nullptr;
  NVSDK_NGX_Handle* dlss_feature = nullptr;

  FsrEntryPoints fsr;
  // The device of the first FSR probe; every FSR context is made on it.
  VkDevice fsr_device = VK_NULL_HANDLE;
  VkPhysicalDevice fsr_physical_device = VK_NULL_HANDLE;
  PFN_vkGetDeviceProcAddr fsr_get_device_proc_addr = nullptr;
  std::optional<FfxContext> fsr_context;
};

// The four sizes of one create.
struct UpscaleSizes {
  uint32_t render_width = 0;
  uint32_t render_height = 0;
  uint32_t output_width = 0;
  uint32_t output_height = 0;
};

}  // namespace upscalers

#endif
