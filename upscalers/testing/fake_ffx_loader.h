// The record kept by the fake amd_fidelityfx_loader_vk.dll (fake_ffx_loader.cpp). The tests reach
// it through the DLL's extra export FakeFfxState.
#ifndef RF2_UPSCALERS_TESTING_FAKE_FFX_LOADER_H
#define RF2_UPSCALERS_TESTING_FAKE_FFX_LOADER_H

#include "upscalers/ffx_api.h"

namespace upscalers_testing {

enum class FfxEvent : uint32_t { kNone, kCreate, kDestroy, kDispatch };

struct FfxEventRecord {
  FfxEvent event = FfxEvent::kNone;
  upscalers::FfxContext context = nullptr;
};

struct FakeFfxRecord {
  // Answers.
  upscalers::FfxReturnCode create_result = 0;
  upscalers::FfxReturnCode dispatch_result = 0;
  // When set, create calls the descriptor's message callback with these.
  uint32_t message_type = 0;
  const wchar_t* message_text = nullptr;

  // What was seen. The chain of a create is copied link by link, as far as kMaxChain links.
  static constexpr int kMaxChain = 4;
  static constexpr int kMaxEvents = 16;
  int creates = 0;
  int chain_length = 0;
  uint64_t chain_types[kMaxChain] = {};
  upscalers::FfxCreateContextDescUpscale upscale = {};
  upscalers::FfxCreateBackendVkDesc backend = {};
  bool allocation_callbacks = false;
  upscalers::FfxDispatchDescUpscale dispatch = {};
  int event_count = 0;
  FfxEventRecord events[kMaxEvents] = {};
};

using PfnFakeFfxState = FakeFfxRecord* (*)();

}  // namespace upscalers_testing

#endif
