// Vulkan image formats as FidelityFX surface formats.
#ifndef RF2_UPSCALERS_FSR_FORMAT_H
#define RF2_UPSCALERS_FSR_FORMAT_H

#include <stdint.h>
#include <vulkan/vulkan_core.h>

namespace upscalers {

inline constexpr uint32_t kFfxSurfaceFormatUnknown = 0;

// The FidelityFX surface format for the Vulkan format; unknown (0) for formats FSR cannot take.
uint32_t FfxSurfaceFormat(VkFormat format);

}  // namespace upscalers

#endif
