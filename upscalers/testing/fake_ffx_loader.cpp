// A stand-in for amd_fidelityfx_loader_vk.dll that records what the library hands it.
#include "upscalers/testing/fake_ffx_loader.h"

#include <string.h>

using namespace upscalers;
using upscalers_testing::FakeFfxRecord;
using upscalers_testing::FfxEvent;

namespace {

FakeFfxRecord g_record;
// Kept outside the record, so resetting the record does not restart it: successive contexts get
// 0xC0DE0001, 0xC0DE0002 and so on, and a stale one cannot match a new one.
uintptr_t g_next_context = 0xC0DE0001;

void Note(FfxEvent event, FfxContext context) {
  // Events past the sixteenth are dropped, while the earlier ones stay.
  if (g_record.event_count < FakeFfxRecord::kMaxEvents) g_record.events[g_record.event_count++] = {event, context};
}

// Each create overwrites the recorded chain types, but a descriptor copy stays from an earlier
// create when the new chain lacks that link. The length limit also ends a chain that loops.
void CopyChain(const FfxApiHeader* link) {
  g_record.chain_length = 0;
  for (; link != nullptr && g_record.chain_length < FakeFfxRecord::kMaxChain; link = link->next) {
    g_record.chain_types[g_record.chain_length++] = link->type;
    // The link is the header at the start of a larger descriptor, and its type tells how many
    // bytes may be read. The copy is shallow, so pointers inside it still refer to the caller's
    // data.
    if (link->type == kFfxCreateContextUpscale) memcpy(&g_record.upscale, link, sizeof(g_record.upscale));
    if (link->type == kFfxCreateBackendVulkan) memcpy(&g_record.backend, link, sizeof(g_record.backend));
  }
}

}  // namespace

extern "C" {

__declspec(dllexport) FfxReturnCode
    ffxCreateContext(FfxContext* context, FfxApiHeader* descriptor, const FfxAllocationCallbacks* allocation) {
  ++g_record.creates;
  g_record.allocation_callbacks = allocation != nullptr;
  CopyChain(descriptor);
  // Comes before the result check, so a create that is told to fail can still deliver a message.
  if (g_record.message_text != nullptr && g_record.upscale.message_callback != nullptr) {
    g_record.upscale.message_callback(g_record.message_type, g_record.message_text);
  }
  // A failed create is counted, but it leaves the caller's context untouched and notes no event.
  if (g_record.create_result != 0) return g_record.create_result;
  *context = reinterpret_cast<FfxContext>(g_next_context++);
  Note(FfxEvent::kCreate, *context);
  return 0;
}

__declspec(dllexport) FfxReturnCode ffxDestroyContext(FfxContext* context, const FfxAllocationCallbacks* allocation) {
  g_record.allocation_callbacks = allocation != nullptr;
  // Noted before the handle is cleared, or the event would hold null.
  Note(FfxEvent::kDestroy, *context);
  *context = nullptr;
  return 0;
}

__declspec(dllexport) FfxReturnCode ffxDispatch(FfxContext* context, const FfxApiHeader* descriptor) {
  Note(FfxEvent::kDispatch, *context);
  if (descriptor != nullptr && descriptor->type == kFfxDispatchUpscale) {
    memcpy(&g_record.dispatch, descriptor, sizeof(g_record.dispatch));
  }
  return g_record.dispatch_result;
}

__declspec(dllexport) FakeFfxRecord* FakeFfxState() { return &g_record; }

}  // extern "C"
