/*
 * Sorts Vulkan formats into depth, stencil and colour. SampledAspect builds on AspectsOf, so both
 * answers follow from the one switch, and unlisted formats count as colour.
 */
#include "upscalers/image_aspects.h"

namespace upscalers {

ImageAspects AspectsOf(VkFormat format) {
  switch (format) {
    case VK_FORMAT_D16_UNORM:
    case VK_FORMAT_X8_D24_UNORM_PACK32:
    case VK_FORMAT_D32_SFLOAT:
      return {true, false};
    case VK_FORMAT_S8_UINT:
      return {false, true};
    case VK_FORMAT_D16_UNORM_S8_UINT:
    case VK_FORMAT_D24_UNORM_S8_UINT:
    case VK_FORMAT_D32_SFLOAT_S8_UINT:
      return {true, true};
    default:
      return {};
  }
}

VkImageAspectFlags SampledAspect(VkFormat format) {
  const ImageAspects aspects = AspectsOf(format);
  // Depth is tested first because D24_UNORM_S8_UINT has both aspects and must give only the depth
  // bit.
  if (aspects.depth) return VK_IMAGE_ASPECT_DEPTH_BIT;
  if (aspects.stencil) return VK_IMAGE_ASPECT_STENCIL_BIT;
  return VK_IMAGE_ASPECT_COLOR_BIT;
}

}  // namespace upscalers
