// Which aspects (depth, stencil, colour) of a Vulkan image its format has. A depth or stencil
// image must be viewed through those aspects: a colour view of it is invalid Vulkan, and both
// upscalers build their views from what we tell them.
#ifndef RF2_UPSCALERS_IMAGE_ASPECTS_H
#define RF2_UPSCALERS_IMAGE_ASPECTS_H

#include <vulkan/vulkan_core.h>

namespace upscalers {

struct ImageAspects {
  bool depth = false;
  bool stencil = false;
};

// Depth and stencil for the depth/stencil formats; neither for every colour format.
ImageAspects AspectsOf(VkFormat format);

// The one aspect a sampled view of such an image reads: depth where there is depth (a view of a
// combined depth-stencil image may name only one), stencil for a stencil-only image, else colour.
VkImageAspectFlags SampledAspect(VkFormat format);

}  // namespace upscalers

#endif
