/*
 * Runs FidelityFX upscaling through function pointers and a context that live in UpscalerState.
 * ProbeFsr must succeed first: it fills the entry points and device handles that CreateFsr builds
 * a context from. EvaluateFsr then turns each frame into one dispatch on that context, and
 * DestroyFsr empties the slot again. FidelityFX's own messages come back through FsrMessage, which
 * is registered at creation. Failures are reported as false, and after a failed create the state
 * holds no context.
 */
#include "upscalers/fsr.h"

#include <stdio.h>

#include <string>

#include "upscalers/fsr_format.h"
#include "upscalers/image_aspects.h"
#include "upscalers/log.h"
#include "upscalers/wide_text.h"

namespace upscalers {
namespace {

// Upscale context flag the renderer asks for.
constexpr uint32_t kFsrCreateFlags = 0x100;
constexpr size_t kFsrMessageCapacity = 512;

// The usage FidelityFX gives the view it makes of an image: what the caller asks, plus the
// depth-target and stencil-target usages for the aspects the image's format has.
uint32_t FfxUsage(VkFormat format, uint32_t usage) {
  const ImageAspects aspects = AspectsOf(format);
  // The bits are added independently, so a combined format gets both: D24_UNORM_S8_UINT read-only
  // becomes 0 | 4 | 32 = 36, while D32_SFLOAT becomes 4.
  if (aspects.depth) usage |= kFfxUsageDepthTarget;
  if (aspects.stencil) usage |= kFfxUsageStencilTarget;
  return usage;
}

// Describes an existing single-mip 2D image; the state is passed on as given and no barrier is
// recorded here.
FfxApiResource FfxImage(const Rf2UpscaleImage& image, uint32_t usage, uint32_t state) {
  FfxApiResource resource = {};
  resource.resource = reinterpret_cast<void*>(image.image);
  resource.description.type = kFfxResourceTexture2D;
  resource.description.format = FfxSurfaceFormat(image.format);
  resource.description.width = image.width;
  resource.description.height = image.height;
  resource.description.depth = 1;
  resource.description.mip_count = 1;
  resource.description.flags = 0;
  resource.description.usage = FfxUsage(image.format, usage);
  resource.state = state;
  return resource;
}

}  // namespace

bool ProbeFsr(UpscalerState& state, const Rf2UpscaleDevice& device) {
  if (!LoadFsrEntryPoints(state.fsr_loader_name, state.fsr)) {
    Log("rf2_upscalers: FSR loader not found\n");
    return false;
  }
  state.fsr_device = device.device;
  state.fsr_physical_device = device.physical_device;
  state.fsr_get_device_proc_addr = device.get_device_proc_addr;
  // A loaded module may still lack an export, in which case its pointer is null, so this decides
  // availability rather than the load alone.
  return state.fsr.create_context != nullptr;
}

bool CreateFsr(UpscalerState& state, const UpscaleSizes& sizes) {
  // The old context goes before anything can fail, so a false return never leaves one made for the
  // previous sizes.
  DestroyFsr(state);
  if (state.fsr.create_context == nullptr) return false;

  FfxCreateBackendVkDesc backend = {};
  backend.header.type = kFfxCreateBackendVulkan;
  backend.header.next = nullptr;
  backend.device = state.fsr_device;
  backend.physical_device = state.fsr_physical_device;
  backend.get_device_proc_addr = state.fsr_get_device_proc_addr;

  FfxCreateContextDescUpscale upscale = {};
  upscale.header.type = kFfxCreateContextUpscale;
  // The two descriptors form a chain, upscale first and Vulkan backend second. Both are locals, so
  // they must stay in scope until create_context returns.
  upscale.header.next = &backend.header;
  upscale.flags = kFsrCreateFlags;
  upscale.max_render_size = {sizes.render_width, sizes.render_height};
  upscale.max_upscale_size = {sizes.output_width, sizes.output_height};
  upscale.message_callback = &FsrMessage;

  FfxContext context = nullptr;
  const FfxReturnCode result = state.fsr.create_context(&context, &upscale.header, nullptr);
  if (result != 0) {
    // 80 bytes are enough: 33 of text, at most 10 digits, the newline and the NUL make 45.
    LogFormatted(80, "rf2_upscalers: FSR create failed %u\n", static_cast<unsigned>(result));
    return false;
  }
  // Stored only on success, since a filled slot is what EvaluateFsr and DestroyFsr take as a live
  // context.
  state.fsr_context = context;
  return true;
}

bool EvaluateFsr(UpscalerState& state, const Rf2UpscaleFrame& frame) {
  if (!state.fsr_context || state.fsr.dispatch == nullptr) return false;

  FfxDispatchDescUpscale dispatch = {};
  dispatch.header.type = kFfxDispatchUpscale;
  dispatch.header.next = nullptr;
  dispatch.command_list = frame.command_buffer;
  dispatch.color = FfxImage(frame.color, kFfxUsageReadOnly, kFfxStateComputeRead);
  dispatch.depth = FfxImage(frame.depth, kFfxUsageReadOnly, kFfxStateComputeRead);
  dispatch.motion_vectors = FfxImage(frame.motion_vectors, kFfxUsageReadOnly, kFfxStateComputeRead);
  dispatch.output = FfxImage(frame.output, kFfxUsageUnorderedAccess, kFfxStateUnorderedAccess);
  // exposure, reactive and transparency-and-composition stay empty.
  dispatch.jitter_offset = {frame.jitter_x, frame.jitter_y};
  // Half the motion vector image's size, so a component of 2 spans the whole image: 640x360 gives
  // a scale of 320 and 180.
  dispatch.motion_vector_scale = {static_cast<float>(frame.motion_vectors.width) * 0.5f,
                                  static_cast<float>(frame.motion_vectors.height) * 0.5f};
  dispatch.render_size = {frame.color.width, frame.color.height};
  dispatch.upscale_size = {frame.output.width, frame.output.height};
  // Zero, negative and NaN sharpness all compare false and turn sharpening off.
  dispatch.enable_sharpening = frame.sharpness > 0.0f;
  dispatch.sharpness = frame.sharpness;
  dispatch.frame_time_delta = frame.frame_time_ms;
  dispatch.pre_exposure = 1.0f;
  dispatch.reset = frame.reset;
  dispatch.camera_near = 0.1f;
  dispatch.camera_far = 3000.0f;
  dispatch.camera_fov_angle_vertical = 1.0f;
  dispatch.view_space_to_meters_factor = 1.0f;
  dispatch.flags = 0;

  // Zero is success. A failed dispatch keeps the context, so the next frame can try again.
  return state.fsr.dispatch(&*state.fsr_context, &dispatch.header) == 0;
}

void DestroyFsr(UpscalerState& state) {
  if (!state.fsr_context) return;
  FfxContext context = *state.fsr_context;
  // The handle is copied out and the slot emptied first, so a repeated call returns early and
  // cannot destroy the same context twice.
  state.fsr_context.reset();
  // A loader without a destroy entry point cannot free it; the context is dropped either way.
  if (state.fsr.destroy_context != nullptr) state.fsr.destroy_context(&context, nullptr);
}

void FsrMessage(uint32_t type, const wchar_t* message) {
  // The text is turned into UTF-8 here rather than by %ls, which depends on the C locale and
  // would drop or garble anything beyond ASCII.
  char prefix[64];
  // The longest prefix, with a ten-digit type, takes 39 bytes plus the NUL, so it fits the 64.
  snprintf(prefix, sizeof(prefix), "rf2_upscalers: FSR message %u: ", static_cast<unsigned>(type));
  std::string line = prefix;
  line += WideToUtf8(message);
  line += '\n';
  TruncateUtf8(line, kFsrMessageCapacity - 1);
  Log(line.c_str());
}

}  // namespace upscalers
