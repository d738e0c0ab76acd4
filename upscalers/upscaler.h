// The four operations behind the exported functions, on a given state.
#ifndef RF2_UPSCALERS_UPSCALER_H
#define RF2_UPSCALERS_UPSCALER_H

#include "upscalers/rf2_upscalers.h"
#include "upscalers/upscaler_state.h"

namespace upscalers {

// Probes the backend on its first call and repeats that answer for every later one, whatever the
// device. Unknown backends are false and leave nothing behind.
bool Available(UpscalerState& state, int backend, const Rf2UpscaleDevice* device);

bool Create(UpscalerState& state, int backend, const Rf2UpscaleDevice* device, VkCommandBuffer command_buffer,
            const UpscaleSizes& sizes, uint32_t quality);

// Backend 1 evaluates DLSS; any other number dispatches FSR.
bool Evaluate(UpscalerState& state, int backend, const Rf2UpscaleFrame* frame);

void Destroy(UpscalerState& state, int backend);

}  // namespace upscalers

#endif
