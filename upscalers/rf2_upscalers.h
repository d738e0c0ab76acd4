// rf2_upscalers: DLSS and FSR temporal upscaling for the built game's Vulkan renderer.
// The caller owns every Vulkan object and record it passes, for the length of each call. All calls
// come from one thread (the renderer's) or are serialised by the caller; command buffers handed to
// create and evaluate must be recording.
#ifndef RF2_UPSCALERS_H
#define RF2_UPSCALERS_H

#include <stdint.h>
#include <vulkan/vulkan_core.h>
#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#else
#include <stdbool.h>
#endif

#ifdef RF2_UPSCALERS_BUILDING
#define RF2_UPSCALERS_API __declspec(dllexport)
#else
#define RF2_UPSCALERS_API __declspec(dllimport)
#endif

// Backend numbers.
#define RF2_UPSCALE_DLSS 1
#define RF2_UPSCALE_FSR 2

typedef struct Rf2UpscaleDevice {
  VkInstance instance;
  VkPhysicalDevice physical_device;
  VkDevice device;
  PFN_vkGetInstanceProcAddr get_instance_proc_addr;
  PFN_vkGetDeviceProcAddr get_device_proc_addr;
  const wchar_t* app_data_path;  // NUL-terminated UTF-16; NGX keeps its own files there
} Rf2UpscaleDevice;

typedef struct Rf2UpscaleImage {
  VkImage image;
  VkImageView view;
  VkFormat format;
  uint32_t width;
  uint32_t height;
} Rf2UpscaleImage;

typedef struct Rf2UpscaleFrame {
  VkCommandBuffer command_buffer;  // recording; the upscale is written into it
  Rf2UpscaleImage color;           // render resolution
  Rf2UpscaleImage depth;           // render resolution
  Rf2UpscaleImage motion_vectors;  // their width and height also set the motion-vector scale
  Rf2UpscaleImage output;          // written by the upscaler
  float jitter_x;
  float jitter_y;
  float frame_time_ms;  // since the previous frame
  float sharpness;      // FSR only; sharpening is on when greater than 0
  bool reset;           // discard the history (camera cut)
} Rf2UpscaleFrame;

// Whether the backend can be used. The first call per backend decides, later calls repeat it.
RF2_UPSCALERS_API bool Rf2UpscaleAvailable(int backend, const Rf2UpscaleDevice* device);
// Creates the backend's upscaler, replacing the one that exists. quality (0 to 3, larger is DLAA)
// is used by DLSS only.
RF2_UPSCALERS_API bool Rf2UpscaleCreate(int backend, const Rf2UpscaleDevice* device, VkCommandBuffer command_buffer,
                                        uint32_t render_width, uint32_t render_height, uint32_t output_width,
                                        uint32_t output_height, uint32_t quality);
// Records one upscale into the frame's command buffer.
RF2_UPSCALERS_API bool Rf2UpscaleEvaluate(int backend, const Rf2UpscaleFrame* frame);
// Releases the backend's upscaler, if there is one.
RF2_UPSCALERS_API void Rf2UpscaleDestroy(int backend);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif
