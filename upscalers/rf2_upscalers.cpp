// The exported functions: one state for the whole process, and no exception leaves the library.
#include "upscalers/rf2_upscalers.h"

#include <stddef.h>

#include "upscalers/upscaler.h"

namespace {

// Constructed when an exported function first reaches it, and shared by all four of them. C++
// makes that first construction thread-safe, but nothing here locks the state afterwards.
upscalers::UpscalerState& ProcessState() {
  static upscalers::UpscalerState state;
  return state;
}

// The game reads these records as laid out here.
static_assert(sizeof(void*) == 8, "rf2_upscalers is a 64-bit library");
// Six pointer-sized members of 8 bytes each make 48, with no padding between them.
static_assert(sizeof(Rf2UpscaleDevice) == 48);
static_assert(offsetof(Rf2UpscaleDevice, physical_device) == 8);
static_assert(offsetof(Rf2UpscaleDevice, device) == 16);
static_assert(offsetof(Rf2UpscaleDevice, get_instance_proc_addr) == 24);
static_assert(offsetof(Rf2UpscaleDevice, get_device_proc_addr) == 32);
static_assert(offsetof(Rf2UpscaleDevice, app_data_path) == 40);
// Two 8-byte handles and three 4-byte members make 28 bytes; the 8-byte alignment of the handles
// rounds that up to 32.
static_assert(sizeof(Rf2UpscaleImage) == 32);
static_assert(offsetof(Rf2UpscaleImage, view) == 8);
static_assert(offsetof(Rf2UpscaleImage, format) == 16 && sizeof(VkFormat) == 4);
static_assert(offsetof(Rf2UpscaleImage, width) == 20);
static_assert(offsetof(Rf2UpscaleImage, height) == 24);
// The command buffer takes 8 bytes and the four images 4 * 32 = 128, so the floats start at 136.
// They end at 152, where the bool sits, and alignment rounds 153 up to 160.
static_assert(sizeof(Rf2UpscaleFrame) == 160);
static_assert(offsetof(Rf2UpscaleFrame, color) == 8);
static_assert(offsetof(Rf2UpscaleFrame, depth) == 40);
static_assert(offsetof(Rf2UpscaleFrame, motion_vectors) == 72);
static_assert(offsetof(Rf2UpscaleFrame, output) == 104);
static_assert(offsetof(Rf2UpscaleFrame, jitter_x) == 136);
static_assert(offsetof(Rf2UpscaleFrame, jitter_y) == 140);
static_assert(offsetof(Rf2UpscaleFrame, frame_time_ms) == 144);
static_assert(offsetof(Rf2UpscaleFrame, sharpness) == 148);
static_assert(offsetof(Rf2UpscaleFrame, reset) == 152 && sizeof(bool) == 1);

}  // namespace

extern "C" {

RF2_UPSCALERS_API bool Rf2UpscaleAvailable(int backend, const Rf2UpscaleDevice* device) {
  try {
    // The state is fetched inside the try block, so an exception from its construction is caught
    // as well.
    return upscalers::Available(ProcessState(), backend, device);
  } catch (...) {
    return false;
  }
}

RF2_UPSCALERS_API bool Rf2UpscaleCreate(int backend, const Rf2UpscaleDevice* device, VkCommandBuffer command_buffer,
                                        uint32_t render_width, uint32_t render_height, uint32_t output_width,
                                        uint32_t output_height, uint32_t quality) {
  try {
    // Filled by position: the order must match the members of UpscaleSizes, or render and output
    // sizes would be swapped without a compile error.
    const upscalers::UpscaleSizes sizes{render_width, render_height, output_width, output_height};
    return upscalers::Create(ProcessState(), backend, device, command_buffer, sizes, quality);
  } catch (...) {
    // A caught exception looks the same to the caller as a refused create.
    return false;
  }
}

RF2_UPSCALERS_API bool Rf2UpscaleEvaluate(int backend, const Rf2UpscaleFrame* frame) {
  try {
    return upscalers::Evaluate(ProcessState(), backend, frame);
  } catch (...) {
    return false;
  }
}

RF2_UPSCALERS_API void Rf2UpscaleDestroy(int backend) {
  try {
    // With no return value, a failure in here goes unreported to the caller.
    upscalers::Destroy(ProcessState(), backend);
  } catch (...) {
  }
}

}  // extern "C"
