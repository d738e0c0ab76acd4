/*
 * Translates a VkFormat into FidelityFX's number for it with a single stateless switch. Formats
 * that are not listed give unknown instead of an error, and FfxImage copies that value into the
 * image description.
 */
#include "upscalers/fsr_format.h"

namespace upscalers {

uint32_t FfxSurfaceFormat(VkFormat format) {
  // Depth and stencil formats map to the colour format of the same bits, which is how FSR reads
  // them; the right-hand numbers are FidelityFX's surface formats.
  switch (format) {
    case VK_FORMAT_R8_UNORM:
      return 25;
    case VK_FORMAT_R8_SNORM:
      return 39;
    case VK_FORMAT_R8_UINT:
    case VK_FORMAT_S8_UINT:
      return 7;
    case VK_FORMAT_R8G8_UNORM:
      return 26;
    case VK_FORMAT_R8G8_UINT:
      return 27;
    case VK_FORMAT_R8G8B8A8_UNORM:
      return 10;
    case VK_FORMAT_R8G8B8A8_SNORM:
      return 11;
    // The sRGB variants keep numbers of their own, so the encoding is not lost: the same layout is
    // 10 as UNORM and 12 as SRGB.
    case VK_FORMAT_R8G8B8A8_SRGB:
      return 12;
    case VK_FORMAT_B8G8R8A8_UNORM:
      return 14;
    case VK_FORMAT_B8G8R8A8_SRGB:
      return 15;
    case VK_FORMAT_A2B10G10R10_UNORM_PACK32:
      return 17;
    // For combined formats the number describes the depth part only; D16_UNORM_S8_UINT gives 23,
    // just like plain D16_UNORM.
    case VK_FORMAT_R16_UNORM:
    case VK_FORMAT_D16_UNORM:
    case VK_FORMAT_D16_UNORM_S8_UINT:
      return 23;
    case VK_FORMAT_R16_SNORM:
      return 24;
    case VK_FORMAT_R16_UINT:
      return 22;
    case VK_FORMAT_R16_SFLOAT:
      return 21;
    case VK_FORMAT_R16G16_UINT:
      return 19;
    case VK_FORMAT_R16G16_SINT:
      return 20;
    case VK_FORMAT_R16G16_SFLOAT:
      return 18;
    case VK_FORMAT_R16G16B16A16_SFLOAT:
      return 4;
    // 24-bit depth goes with the 32-bit integer format, unlike 32-bit float depth, which goes with
    // R32_SFLOAT below.
    case VK_FORMAT_R32_UINT:
    case VK_FORMAT_X8_D24_UNORM_PACK32:
    case VK_FORMAT_D24_UNORM_S8_UINT:
      return 8;
    case VK_FORMAT_R32_SFLOAT:
    case VK_FORMAT_D32_SFLOAT:
    case VK_FORMAT_D32_SFLOAT_S8_UINT:
      return 28;
    case VK_FORMAT_R32G32_SFLOAT:
      return 6;
    case VK_FORMAT_R32G32B32_SFLOAT:
      return 5;
    case VK_FORMAT_R32G32B32A32_UINT:
      return 2;
    case VK_FORMAT_R32G32B32A32_SFLOAT:
      return 3;
    case VK_FORMAT_B10G11R11_UFLOAT_PACK32:
      return 16;
    case VK_FORMAT_E5B9G9R9_UFLOAT_PACK32:
      return 29;
    default:
      return kFfxSurfaceFormatUnknown;
  }
}

}  // namespace upscalers
