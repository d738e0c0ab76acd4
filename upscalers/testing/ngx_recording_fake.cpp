/*
 * Implements the NGX entry points over one process-wide record, which holds both the answers a
 * test has chosen and the calls it wants to inspect. Setters write into a single parameter block;
 * create and evaluate take a snapshot of it, so later setter calls do not change what an earlier
 * call is seen to have received. A test resets the record, sets the answers, drives the library
 * and then reads the lists.
 */
#include "upscalers/testing/ngx_recording_fake.h"

#include <deque>

using upscalers_testing::NgxValue;
using upscalers_testing::NgxValues;

// The fake gives the SDK's opaque types a body of its own.
struct NVSDK_NGX_Parameter {
  NgxValues values;
};
struct NVSDK_NGX_Handle {
  int id;
};

namespace upscalers_testing {
namespace {

struct World {
  FakeNgx fake;
  NVSDK_NGX_Parameter block;
  std::deque<NVSDK_NGX_Handle> handles;  // stable addresses for every handle handed out
};

World& TheWorld() {
  static World world;
  return world;
}

// Takes only the block handed out by the capability query. Any other pointer, null included, is
// counted and never dereferenced, so a wrong block shows up as a count instead of a crash.
void Set(NVSDK_NGX_Parameter* parameters, const char* name, NgxValue value) {
  if (parameters != &TheWorld().block) {
    ++Ngx().foreign_parameter_blocks;
    return;
  }
  parameters->values[name] = value;
}

}  // namespace

FakeNgx& Ngx() { return TheWorld().fake; }

// The handles are left alone: their addresses stay valid and are not given out again, so a handle
// from an earlier test cannot be mistaken for a new one.
void ResetNgx() {
  TheWorld().fake = FakeNgx{};
  TheWorld().block.values.clear();
}

NVSDK_NGX_Parameter* NgxBlock() { return &TheWorld().block; }

}  // namespace upscalers_testing

using upscalers_testing::Ngx;

extern "C" {

NVSDK_NGX_Result NVSDK_NGX_VULKAN_Init_with_ProjectID(const char* project_id, int engine_type,
                                                      const char* engine_version, const wchar_t* application_data_path,
                                                      VkInstance instance, VkPhysicalDevice physical_device,
                                                      VkDevice device, PFN_vkGetInstanceProcAddr get_instance_proc_addr,
                                                      PFN_vkGetDeviceProcAddr get_device_proc_addr,
                                                      const NVSDK_NGX_FeatureCommonInfo* feature_info,
                                                      int sdk_version) {
  upscalers_testing::NgxInitCall call;
  // A std::string must not be built from null, so a marker is stored, which also keeps a null
  // argument distinct from an empty one.
  call.project_id = project_id ? project_id : "(null)";
  call.engine_type = engine_type;
  call.engine_version = engine_version ? engine_version : "(null)";
  // Only the pointer is kept, so it can be read later only while the caller's string lives.
  call.app_data_path = application_data_path;
  call.instance = instance;
  call.physical_device = physical_device;
  call.device = device;
  call.get_instance_proc_addr = get_instance_proc_addr;
  call.get_device_proc_addr = get_device_proc_addr;
  call.feature_info = feature_info;
  call.sdk_version = sdk_version;
  Ngx().inits.push_back(call);
  return Ngx().init_result;
}

NVSDK_NGX_Result NVSDK_NGX_VULKAN_GetCapabilityParameters(NVSDK_NGX_Parameter** parameters) {
  // Counted whether or not the query succeeds; on a failing answer the caller gets a null block.
  ++Ngx().capability_queries;
  *parameters = upscalers::NgxFailed(Ngx().capability_result) ? nullptr : upscalers_testing::NgxBlock();
  return Ngx().capability_result;
}

NVSDK_NGX_Result NVSDK_NGX_VULKAN_CreateFeature(VkCommandBuffer command_buffer, int feature,
                                                NVSDK_NGX_Parameter* parameters, NVSDK_NGX_Handle** handle) {
  auto& world = upscalers_testing::TheWorld();
  Ngx().calls.push_back("create");
  upscalers_testing::NgxCreateCall call;
  call.command_buffer = command_buffer;
  call.feature = feature;
  call.parameters = parameters;
  // Copied by value, since the library may go on to change the same block for its next call.
  call.values = parameters ? parameters->values : NgxValues{};
  if (upscalers::NgxFailed(Ngx().create_result)) {
    *handle = nullptr;
  } else {
    // The size is read before the push, so the first handle gets id 1 and the second id 2.
    world.handles.push_back(NVSDK_NGX_Handle{static_cast<int>(world.handles.size()) + 1});
    *handle = &world.handles.back();
  }
  // Read after both branches, so a failed create is recorded too, with a null handle.
  call.handle = *handle;
  Ngx().creates.push_back(call);
  return Ngx().create_result;
}

NVSDK_NGX_Result NVSDK_NGX_VULKAN_ReleaseFeature(NVSDK_NGX_Handle* handle) {
  Ngx().calls.push_back("release");
  // The handle stays in the world's list, so the recorded pointer remains valid and a second
  // release of it shows up as a second entry.
  Ngx().releases.push_back(handle);
  return upscalers::kNgxSuccess;
}

NVSDK_NGX_Result NVSDK_NGX_VULKAN_EvaluateFeature(VkCommandBuffer command_buffer, const NVSDK_NGX_Handle* handle,
                                                  const NVSDK_NGX_Parameter* parameters,
                                                  PFN_NVSDK_NGX_ProgressCallback callback) {
  Ngx().calls.push_back("evaluate");
  upscalers_testing::NgxEvaluateCall call;
  call.command_buffer = command_buffer;
  call.handle = handle;
  call.parameters = parameters;
  call.progress_callback = callback != nullptr;
  if (parameters != nullptr) {
    call.values = parameters->values;
    // The parameters hold only pointers to the image resources, which may be gone once the call
    // returns, so the structures themselves are copied now.
    for (const char* name : {"Color", "Output", "Depth", "MotionVectors"}) {
      const auto found = call.values.find(name);
      // Skips a name that was never set or was set as another kind, for which std::get would
      // throw. With the null check below, a name missing from the copies means absent, wrong kind
      // or null.
      if (found == call.values.end() || !std::holds_alternative<void*>(found->second)) continue;
      if (void* resource = std::get<void*>(found->second)) {
        call.resources[name] = *static_cast<const NVSDK_NGX_Resource_VK*>(resource);
      }
    }
  }
  Ngx().evaluates.push_back(call);
  return Ngx().evaluate_result;
}

void NVSDK_NGX_Parameter_SetUI(NVSDK_NGX_Parameter* parameters, const char* name, unsigned int value) {
  // The argument's type picks the variant alternative: 2 set here is held as unsigned int and does
  // not equal an int 2 set through SetI.
  upscalers_testing::Set(parameters, name, value);
}
void NVSDK_NGX_Parameter_SetI(NVSDK_NGX_Parameter* parameters, const char* name, int value) {
  upscalers_testing::Set(parameters, name, value);
}
void NVSDK_NGX_Parameter_SetF(NVSDK_NGX_Parameter* parameters, const char* name, float value) {
  upscalers_testing::Set(parameters, name, value);
}
void NVSDK_NGX_Parameter_SetVoidPointer(NVSDK_NGX_Parameter* parameters, const char* name, void* value) {
  upscalers_testing::Set(parameters, name, value);
}

NVSDK_NGX_Result NVSDK_NGX_Parameter_GetI(NVSDK_NGX_Parameter* parameters, const char* name, int* value) {
  // Knows one name on its own block; anything else fails and leaves the caller's value untouched.
  if (parameters != upscalers_testing::NgxBlock() || std::string(name) != "SuperSampling.Available") {
    return upscalers::kNgxFail;
  }
  *value = Ngx().super_sampling_available;
  return upscalers::kNgxSuccess;
}

}  // extern "C"
