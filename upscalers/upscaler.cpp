/*
 * Routes each operation to DLSS or FSR by backend number, on the state it is given. Creation is
 * gated by the stored probe answer and may itself be the call that probes; evaluation and
 * destruction go straight to the backend without consulting it.
 */
#include "upscalers/upscaler.h"

#include "upscalers/dlss.h"
#include "upscalers/fsr.h"

namespace upscalers {
namespace {

BackendProbe* ProbeOf(UpscalerState& state, int backend) {
  if (backend == kBackendDlss) return &state.dlss_probe;
  if (backend == kBackendFsr) return &state.fsr_probe;
  return nullptr;
}

}  // namespace

bool Available(UpscalerState& state, int backend, const Rf2UpscaleDevice* device) {
  BackendProbe* probe = ProbeOf(state, backend);
  if (probe == nullptr) return false;
  if (probe->probed) return probe->available;
  // Without a device there is nothing to probe; a later call with one still decides.
  if (device == nullptr) return false;
  probe->available = backend == kBackendDlss ? ProbeDlss(state, *device) : ProbeFsr(state, *device);
  // Set only after the probe returns, so one that throws leaves the question open and the next
  // call probes again.
  probe->probed = true;
  return probe->available;
}

bool Create(UpscalerState& state, int backend, const Rf2UpscaleDevice* device, VkCommandBuffer command_buffer,
            const UpscaleSizes& sizes, uint32_t quality) {
  // Also turns away unknown numbers, so only backend 2 reaches the FSR call below.
  if (!Available(state, backend, device)) return false;
  if (backend == kBackendDlss) return CreateDlss(state, command_buffer, sizes, quality);
  return CreateFsr(state, sizes);
}

bool Evaluate(UpscalerState& state, int backend, const Rf2UpscaleFrame* frame) {
  if (frame == nullptr) return false;
  if (backend == kBackendDlss) return EvaluateDlss(state, *frame);
  return EvaluateFsr(state, *frame);
}

void Destroy(UpscalerState& state, int backend) {
  if (backend == kBackendDlss) ReleaseDlss(state);
  if (backend == kBackendFsr) DestroyFsr(state);
}

}  // namespace upscalers
