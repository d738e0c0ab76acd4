// FSR through AMD's FidelityFX loader: the probe, context creation and per-frame dispatch.
// Defined in fsr.cpp, and fsr_loader_win32.cpp (the loader of the module's entry points).
#ifndef RF2_UPSCALERS_FSR_H
#define RF2_UPSCALERS_FSR_H

#include <stdint.h>
#include <wchar.h>

#include "upscalers/rf2_upscalers.h"
#include "upscalers/upscaler_state.h"

namespace upscalers {

// Loads the loader by the state's name and keeps its entry points and this device for every
// later context. Available when the loader offers ffxCreateContext.
bool ProbeFsr(UpscalerState& state, const Rf2UpscaleDevice& device);

// Destroys the current context and creates one for these sizes on the probed device.
bool CreateFsr(UpscalerState& state, const UpscaleSizes& sizes);

bool EvaluateFsr(UpscalerState& state, const Rf2UpscaleFrame& frame);

void DestroyFsr(UpscalerState& state);

// Where FidelityFX's messages go: the log.
void FsrMessage(uint32_t type, const wchar_t* message);

// The library's loader for its entry points (fsr_loader_win32.cpp). False when the module cannot
// be loaded; a loaded module stays loaded for the rest of the process.
bool LoadFsrEntryPoints(const wchar_t* loader_name, FsrEntryPoints& entry_points);

}  // namespace upscalers

#endif
