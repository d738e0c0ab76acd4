/*
 * Runs DLSS on NGX's capability parameter block, which ProbeDlss leaves in the UpscalerState for
 * the other calls. CreateDlss writes the sizes and quality into that block and keeps the resulting
 * feature handle; EvaluateDlss then rewrites the per-frame values in the same block and records
 * the upscale. Because values stay in the block between calls, whatever a frame does not use has
 * to be cleared explicitly. ReleaseDlss drops the feature but leaves the block, so a new feature
 * can be created without another probe.
 */
#include "upscalers/dlss.h"

#include <optional>

#include "upscalers/image_aspects.h"
#include "upscalers/log.h"

namespace upscalers {
namespace {

// Looks the query up through the caller's loader pointer. A missing pointer or function gives
// nullopt, which ProbeDlss treats like another vendor's GPU.
std::optional<uint32_t> VendorId(const Rf2UpscaleDevice& device) {
  if (device.get_instance_proc_addr == nullptr) return std::nullopt;
  const auto get_properties = reinterpret_cast<PFN_vkGetPhysicalDeviceProperties>(
      device.get_instance_proc_addr(device.instance, "vkGetPhysicalDeviceProperties"));
  if (get_properties == nullptr) return std::nullopt;
  VkPhysicalDeviceProperties properties = {};
  get_properties(device.physical_device, &properties);
  return properties.vendorID;
}

// Describes the first mip level and first array layer of an image. NGX is later given a pointer to
// the returned struct, so the caller must keep it alive through the evaluate call.
NVSDK_NGX_Resource_VK ImageResource(const Rf2UpscaleImage& image, bool read_write) {
  NVSDK_NGX_Resource_VK resource = {};
  NVSDK_NGX_ImageViewInfo_VK& view = resource.Resource.ImageViewInfo;
  view.ImageView = image.view;
  view.Image = image.image;
  // A depth image is read through its depth aspect; a colour view of it is invalid Vulkan.
  view.SubresourceRange = {SampledAspect(image.format), 0, 1, 0, 1};
  view.Format = image.format;
  view.Width = image.width;
  view.Height = image.height;
  resource.Type = kNgxResourceImageView;
  resource.ReadWrite = read_write;
  return resource;
}

// NGX wants a scale for motion vectors; a zero one would switch them off, so 1.0 stands in.
float MotionVectorScale(uint32_t extent) {
  // Half the extent means a vector of length 2 spans the image: a width of 640 gives 320, and 2 *
  // 320 is 640 pixels.
  const float scale = static_cast<float>(extent) * 0.5f;
  return scale == 0.0f ? 1.0f : scale;
}

// Inputs this renderer does not have. They are cleared on every evaluation because the block is
// NGX's own and shared, so nothing left from elsewhere is read as one of ours.
constexpr const char* kUnusedResources[] = {
    "TransparencyMask",
    "ExposureTexture",
    "DLSS.Input.Bias.Current.Color.Mask",
    "GBuffer.Albedo",
    "GBuffer.Roughness",
    "GBuffer.Metallic",
    "GBuffer.Specular",
    "GBuffer.Subsurface",
    "GBuffer.Normals",
    "GBuffer.ShadingModelId",
    "GBuffer.MaterialId",
    "GBuffer.Attrib.8",
    "GBuffer.Attrib.9",
    "GBuffer.Attrib.10",
    "GBuffer.Attrib.11",
    "GBuffer.Attrib.12",
    "GBuffer.Attrib.13",
    "GBuffer.Attrib.14",
    "GBuffer.Attrib.15",
    "MotionVectors3D",
    "IsParticleMask",
    "AnimatedTextureMask",
    "DepthHighRes",
    "Position.ViewSpace",
    "RayTracingHitDistance",
    "MotionVectorsReflection",
};
// Set to 0 on every evaluation, so each image is read or written from its top left corner. They
// are kept apart from the resources above because they are unsigned integers, not pointers.
constexpr const char* kSubrectOrigins[] = {
    "DLSS.Input.Color.Subrect.Base.X",
    "DLSS.Input.Color.Subrect.Base.Y",
    "DLSS.Input.Depth.Subrect.Base.X",
    "DLSS.Input.Depth.Subrect.Base.Y",
    "DLSS.Input.MV.Subrect.Base.X",
    "DLSS.Input.MV.Subrect.Base.Y",
    "DLSS.Input.Translucency.Subrect.Base.X",
    "DLSS.Input.Translucency.Subrect.Base.Y",
    "DLSS.Input.Bias.Current.Color.Subrect.Base.X",
    "DLSS.Input.Bias.Current.Color.Subrect.Base.Y",
    "DLSS.Output.Subrect.Base.X",
    "DLSS.Output.Subrect.Base.Y",
};

}  // namespace

// The two scales are ordered differently, so a plain cast would select the wrong mode: our 1
// becomes 0, while our 0 becomes 3.
int NgxPerfQuality(uint32_t quality) {
  switch (quality) {
    case 0:
      return 3;  // Ultra Performance
    case 1:
      return 0;  // Performance
    case 2:
      return 1;  // Balanced
    case 3:
      return 2;  // Quality
    default:
      return 5;  // DLAA
  }
}

bool ProbeDlss(UpscalerState& state, const Rf2UpscaleDevice& device) {
  // NGX is not even initialised on other vendors' GPUs.
  const std::optional<uint32_t> vendor = VendorId(device);
  // An unknown vendor is refused as well, before any NGX call is made.
  if (!vendor || *vendor != kNvidiaVendorId) return false;

  const NVSDK_NGX_Result init = NVSDK_NGX_VULKAN_Init_with_ProjectID(
      kNgxProjectId, kNgxEngineCustom, "1.0", device.app_data_path, device.instance, device.physical_device,
      device.device, device.get_instance_proc_addr, device.get_device_proc_addr, nullptr, kNgxSdkVersion);
  if (NgxFailed(init)) {
    Log("rf2_upscalers: NGX init failed\n");
    return false;
  }
  NVSDK_NGX_Parameter* parameters = nullptr;
  if (NgxFailed(NVSDK_NGX_VULKAN_GetCapabilityParameters(&parameters)) || parameters == nullptr) return false;
  // Stored before the availability query, so a non-null block alone does not mean that DLSS is
  // offered; the return value tells that.
  state.ngx_parameters = parameters;

  // Starts at 0 so that a value NGX does not supply reads as unavailable.
  int available = 0;
  NVSDK_NGX_Parameter_GetI(parameters, "SuperSampling.Available", &available);
  return available != 0;
}

// The old feature goes first, even if creation then fails, so a failure leaves no feature and
// EvaluateDlss refuses to run. The command buffer must be recording, since NGX records the
// feature's setup into it.
bool CreateDlss(UpscalerState& state, VkCommandBuffer command_buffer, const UpscaleSizes& sizes, uint32_t quality) {
  ReleaseDlss(state);
  NVSDK_NGX_Parameter* parameters = state.ngx_parameters;
  if (parameters == nullptr) return false;

  // The setter's suffix is part of the contract: SetUI stores an unsigned value, SetI a signed one
  // and SetF a float.
  NVSDK_NGX_Parameter_SetUI(parameters, "CreationNodeMask", 1);
  NVSDK_NGX_Parameter_SetUI(parameters, "VisibilityNodeMask", 1);
  NVSDK_NGX_Parameter_SetUI(parameters, "Width", sizes.render_width);
  NVSDK_NGX_Parameter_SetUI(parameters, "Height", sizes.render_height);
  NVSDK_NGX_Parameter_SetUI(parameters, "OutWidth", sizes.output_width);
  NVSDK_NGX_Parameter_SetUI(parameters, "OutHeight", sizes.output_height);
  NVSDK_NGX_Parameter_SetI(parameters, "PerfQualityValue", NgxPerfQuality(quality));
  // Motion vectors come at render resolution.
  NVSDK_NGX_Parameter_SetI(parameters, "DLSS.Feature.Create.Flags", 2);
  NVSDK_NGX_Parameter_SetI(parameters, "DLSS.Enable.Output.Subrects", 0);

  NVSDK_NGX_Handle* feature = nullptr;
  const NVSDK_NGX_Result result =
      NVSDK_NGX_VULKAN_CreateFeature(command_buffer, kNgxFeatureSuperSampling, parameters, &feature);
  if (NgxFailed(result)) {
    LogFormatted(80, "rf2_upscalers: DLSS create failed %08X\n", static_cast<unsigned>(result));
    return false;
  }
  // Reached only on success, so the state never holds a handle from a failed creation.
  state.dlss_feature = feature;
  return true;
}

// Needs a successful CreateDlss first. The state is const, yet the parameter block it points to is
// rewritten on every call.
bool EvaluateDlss(const UpscalerState& state, const Rf2UpscaleFrame& frame) {
  if (state.dlss_feature == nullptr || state.ngx_parameters == nullptr) return false;
  NVSDK_NGX_Parameter* parameters = state.ngx_parameters;

  // NGX reads these during the evaluate call only.
  NVSDK_NGX_Resource_VK color = ImageResource(frame.color, false);
  // The output is the one image NGX writes, hence the one marked read-write.
  NVSDK_NGX_Resource_VK output = ImageResource(frame.output, true);
  NVSDK_NGX_Resource_VK depth = ImageResource(frame.depth, false);
  NVSDK_NGX_Resource_VK motion_vectors = ImageResource(frame.motion_vectors, false);
  NVSDK_NGX_Parameter_SetVoidPointer(parameters, "Color", &color);
  NVSDK_NGX_Parameter_SetVoidPointer(parameters, "Output", &output);
  NVSDK_NGX_Parameter_SetVoidPointer(parameters, "Depth", &depth);
  NVSDK_NGX_Parameter_SetVoidPointer(parameters, "MotionVectors", &motion_vectors);

  NVSDK_NGX_Parameter_SetF(parameters, "Jitter.Offset.X", frame.jitter_x);
  NVSDK_NGX_Parameter_SetF(parameters, "Jitter.Offset.Y", frame.jitter_y);
  // DLSS is given no sharpening; the frame's own sharpness value is not forwarded.
  NVSDK_NGX_Parameter_SetF(parameters, "Sharpness", 0.0f);
  // A reset makes DLSS ignore its history from earlier frames, as is needed after a cut.
  NVSDK_NGX_Parameter_SetI(parameters, "Reset", frame.reset ? 1 : 0);
  // The scale comes from the motion vector image's own size, which may differ from the colour
  // image's.
  NVSDK_NGX_Parameter_SetF(parameters, "MV.Scale.X", MotionVectorScale(frame.motion_vectors.width));
  NVSDK_NGX_Parameter_SetF(parameters, "MV.Scale.Y", MotionVectorScale(frame.motion_vectors.height));
  NVSDK_NGX_Parameter_SetF(parameters, "FrameTimeDeltaInMsec", frame.frame_time_ms);
  NVSDK_NGX_Parameter_SetUI(parameters, "TonemapperType", 0);
  NVSDK_NGX_Parameter_SetUI(parameters, "DLSS.Render.Subrect.Dimensions.Width", frame.color.width);
  NVSDK_NGX_Parameter_SetUI(parameters, "DLSS.Render.Subrect.Dimensions.Height", frame.color.height);
  NVSDK_NGX_Parameter_SetF(parameters, "DLSS.Pre.Exposure", 1.0f);
  NVSDK_NGX_Parameter_SetF(parameters, "DLSS.Exposure.Scale", 1.0f);
  NVSDK_NGX_Parameter_SetI(parameters, "DLSS.Indicator.Invert.X.Axis", 0);
  NVSDK_NGX_Parameter_SetI(parameters, "DLSS.Indicator.Invert.Y.Axis", 0);
  for (const char* name : kUnusedResources) NVSDK_NGX_Parameter_SetVoidPointer(parameters, name, nullptr);
  for (const char* name : kSubrectOrigins) NVSDK_NGX_Parameter_SetUI(parameters, name, 0);

  const NVSDK_NGX_Result result =
      NVSDK_NGX_VULKAN_EvaluateFeature(frame.command_buffer, state.dlss_feature, parameters, nullptr);
  // Success means that the upscale was recorded; the GPU runs it when the command buffer is
  // submitted.
  return !NgxFailed(result);
}

void ReleaseDlss(UpscalerState& state) {
  if (state.dlss_feature == nullptr) return;
  NVSDK_NGX_VULKAN_ReleaseFeature(state.dlss_feature);
  // Clearing the handle makes a repeated release do nothing and stops later evaluations at their
  // null check.
  state.dlss_feature = nullptr;
}

}  // namespace upscalers
