// A recording stand-in for the NGX SDK, linked into the test build of the library: it answers as
// told and keeps every call and every parameter value it is given, with its kind.
#ifndef RF2_UPSCALERS_TESTING_NGX_RECORDING_FAKE_H
#define RF2_UPSCALERS_TESTING_NGX_RECORDING_FAKE_H

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "upscalers/ngx/ngx_api.h"

namespace upscalers_testing {

// The parameter kinds NGX distinguishes: SetUI, SetI, SetF and SetVoidPointer.
using NgxValue = std::variant<unsigned int, int, float, void*>;
using NgxValues = std::map<std::string, NgxValue>;

struct NgxInitCall {
  std::string project_id;
  int engine_type = -1;
  std::string engine_version;
  const wchar_t* app_data_path = nullptr;
  VkInstance instance = VK_NULL_HANDLE;
  VkPhysicalDevice physical_device = VK_NULL_HANDLE;
  VkDevice device = VK_NULL_HANDLE;
  PFN_vkGetInstanceProcAddr get_instance_proc_addr = nullptr;
  PFN_vkGetDeviceProcAddr get_device_proc_addr = nullptr;
  const NVSDK_NGX_FeatureCommonInfo* feature_info = nullptr;
  int sdk_version = -1;
};

struct NgxCreateCall {
  VkCommandBuffer command_buffer = VK_NULL_HANDLE;
  int feature = -1;
  NVSDK_NGX_Parameter* parameters = nullptr;
  NgxValues values;  // the block's values at the call
  NVSDK_NGX_Handle* handle = nullptr;
};

struct NgxEvaluateCall {
  VkCommandBuffer command_buffer = VK_NULL_HANDLE;
  const NVSDK_NGX_Handle* handle = nullptr;
  const NVSDK_NGX_Parameter* parameters = nullptr;
  bool progress_callback = false;
  NgxValues values;
  // Copies of the resources the four image parameters pointed at during the call.
  std::map<std::string, NVSDK_NGX_Resource_VK> resources;
};

struct FakeNgx {
  // Answers.
  NVSDK_NGX_Result init_result = upscalers::kNgxSuccess;
  NVSDK_NGX_Result capability_result = upscalers::kNgxSuccess;
  int super_sampling_available = 1;
  NVSDK_NGX_Result create_result = upscalers::kNgxSuccess;
  NVSDK_NGX_Result evaluate_result = upscalers::kNgxSuccess;

  // What was seen, in call order where it matters.
  std::vector<NgxInitCall> inits;
  int capability_queries = 0;
  std::vector<NgxCreateCall> creates;
  std::vector<NVSDK_NGX_Handle*> releases;
  std::vector<NgxEvaluateCall> evaluates;
  std::vector<std::string> calls;    // "create", "release", "evaluate"
  int foreign_parameter_blocks = 0;  // parameter calls on a block the fake never handed out
};

// The one fake; Reset() before each test.
FakeNgx& Ngx();
void ResetNgx();
// The capability parameter block the fake hands out.
NVSDK_NGX_Parameter* NgxBlock();

}  // namespace upscalers_testing

#endif
