// DLSS through the NGX SDK: the probe, feature creation and per-frame evaluation.
#ifndef RF2_UPSCALERS_DLSS_H
#define RF2_UPSCALERS_DLSS_H

#include <stdint.h>

#include "upscalers/rf2_upscalers.h"
#include "upscalers/upscaler_state.h"

namespace upscalers {

// The library's NGX project ID.
inline constexpr char kNgxProjectId[] = "4b2f6e8a-93c1-4d57-a0e6-7c15f9d3b28e";
static_assert(sizeof(kNgxProjectId) == 36 + 1, "an NGX project ID is a 36-character GUID text");

inline constexpr uint32_t kNvidiaVendorId = 0x10DE;

// NGX's performance/quality value for our quality number: 0 Ultra Performance, 1 Performance,
// 2 Balanced, 3 Quality, anything larger DLAA.
int NgxPerfQuality(uint32_t quality);

// Whether DLSS can run on the device: an NVIDIA GPU, NGX initialised and super sampling offered.
// Keeps NGX's capability parameter block in the state.
bool ProbeDlss(UpscalerState& state, const Rf2UpscaleDevice& device);

// Releases the current feature and creates one for these sizes on the command buffer.
bool CreateDlss(UpscalerState& state, VkCommandBuffer command_buffer, const UpscaleSizes& sizes, uint32_t quality);

bool EvaluateDlss(const UpscalerState& state, const Rf2UpscaleFrame& frame);

void ReleaseDlss(UpscalerState& state);

}  // namespace upscalers

#endif
