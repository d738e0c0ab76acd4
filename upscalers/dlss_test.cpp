/*
 * Tests DLSS through the shared entry points Available, Create, Evaluate and Destroy, with 1 as
 * the upscaler number, against fake Vulkan and NGX. The fakes answer from fields a test sets
 * beforehand, such as `init_result`, and record the calls they receive for the test to inspect
 * afterwards. Most of the tests go straight to Create without calling Available, so they also rely
 * on Create running the probe itself. Frame supplies one filled-in frame that individual tests
 * then alter.
 */
#include "upscalers/dlss.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdio.h>

#include <string>

#include "upscalers/testing/upscaler_fixture_win32.h"

namespace upscalers_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using upscalers::Available;
using upscalers::Create;
using upscalers::Destroy;
using upscalers::Evaluate;
using upscalers::UpscaleSizes;

// Render size first, then output size: 1280x720 is upscaled to 2560x1440.
constexpr UpscaleSizes kSizes{1280, 720, 2560, 1440};
// Differs from the command buffer in Frame, so a test can tell the one used for creation from the
// one used for evaluation.
const VkCommandBuffer kCommands = FakeHandle<VkCommandBuffer>(0xCB01);

// The view's handle is the image's plus one, so swapping the two shows up: image 0x100 has view
// 0x101. Callers space their ids so that no two handles coincide.
Rf2UpscaleImage Image(uintptr_t id, VkFormat format, uint32_t width, uint32_t height) {
  return Rf2UpscaleImage{FakeHandle<VkImage>(id), FakeHandle<VkImageView>(id + 1), format, width, height};
}

// The values are chosen to expose mix-ups. Motion vectors are half the colour size, so a scale
// taken from the colour image would be 640 instead of 320, and the sharpness of 0.8 must not reach
// NGX.
Rf2UpscaleFrame Frame() {
  Rf2UpscaleFrame frame = {};
  frame.command_buffer = FakeHandle<VkCommandBuffer>(0xCB02);
  frame.color = Image(0x100, VK_FORMAT_R16G16B16A16_SFLOAT, 1280, 720);
  frame.depth = Image(0x200, VK_FORMAT_D32_SFLOAT, 1280, 720);
  frame.motion_vectors = Image(0x300, VK_FORMAT_R16G16_SFLOAT, 640, 360);
  frame.output = Image(0x400, VK_FORMAT_B8G8R8A8_UNORM, 2560, 1440);
  frame.jitter_x = 0.25f;
  frame.jitter_y = -0.375f;
  frame.frame_time_ms = 16.5f;
  frame.sharpness = 0.8f;
  frame.reset = true;
  return frame;
}

using DlssTest = UpscalerTest;

// The first answer is kept in the state. The vendor changes to NVIDIA after the refusal, yet
// neither Available nor Create looks again.
TEST_F(DlssTest, OtherVendorsAreRefusedOnceAndForAllWithoutAskingNgx) {
  Vulkan().vendor_id = kAmd;
  EXPECT_FALSE(Available(state_, 1, &device_));
  // Later calls repeat the answer, even for an NVIDIA device.
  Vulkan().vendor_id = kNvidia;
  EXPECT_FALSE(Available(state_, 1, &device_));
  EXPECT_FALSE(Create(state_, 1, &device_, kCommands, kSizes, 2));
  // One query for three calls: the later Available and the Create both use the stored answer.
  EXPECT_EQ(Vulkan().property_queries, 1);
  EXPECT_TRUE(Ngx().inits.empty());
  EXPECT_TRUE(Ngx().creates.empty());
}

// Checks that each handle and function pointer of the device reaches its own argument of the init
// call, where two of the same kind could easily be swapped.
TEST_F(DlssTest, ProbeInitialisesNgxWithTheDevice) {
  ASSERT_TRUE(Available(state_, 1, &device_));
  ASSERT_EQ(Ngx().inits.size(), 1u);
  const NgxInitCall& init = Ngx().inits[0];
  EXPECT_EQ(init.project_id, upscalers::kNgxProjectId);
  EXPECT_EQ(init.project_id.size(), 36u);
  EXPECT_EQ(init.engine_type, 0);
  EXPECT_EQ(init.engine_version, "1.0");
  EXPECT_EQ(init.app_data_path, device_.app_data_path);
  EXPECT_EQ(init.instance, device_.instance);
  EXPECT_EQ(init.physical_device, device_.physical_device);
  EXPECT_EQ(init.device, device_.device);
  EXPECT_EQ(init.get_instance_proc_addr, device_.get_instance_proc_addr);
  EXPECT_EQ(init.get_device_proc_addr, device_.get_device_proc_addr);
  EXPECT_EQ(init.feature_info, nullptr);
  EXPECT_EQ(init.sdk_version, 0x15);
  EXPECT_EQ(Ngx().capability_queries, 1);
  // A second call must answer from the state, so the init count stays at 1.
  EXPECT_TRUE(Available(state_, 1, &device_));
  EXPECT_EQ(Ngx().inits.size(), 1u);
}

// The first three fields steer the fake NGX and the last two are the expected outcome. Logging has
// its own field because a refusal is not always logged: a failed capability query or an
// unavailable feature stays silent.
struct ProbeCase {
  NVSDK_NGX_Result init;
  NVSDK_NGX_Result capabilities;
  int super_sampling;
  bool available;
  bool init_failure_logged;
};

class DlssProbeTest : public UpscalerTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(DlssProbeTest, AnswersFromNgx) {
  const ProbeCase& c = GetParam();
  Ngx().init_result = c.init;
  Ngx().capability_result = c.capabilities;
  Ngx().super_sampling_available = c.super_sampling;
  EXPECT_EQ(Available(state_, 1, &device_), c.available);
  // The whole log is compared, so an unexpected message in a silent case fails too.
  EXPECT_EQ(LogText(), c.init_failure_logged ? "rf2_upscalers: NGX init failed\n" : "");
  // After a failed init, the probe must stop before it asks for the parameter block.
  if (c.init_failure_logged) {
    EXPECT_EQ(Ngx().capability_queries, 0);
  }
}

// Only results with 0xBAD in their top 12 bits are failures.
INSTANTIATE_TEST_SUITE_P(Results, DlssProbeTest,
                         ::testing::Values(ProbeCase{0x1, 0x1, 1, true, false}, ProbeCase{0x1, 0x1, 0, false, false},
                                           ProbeCase{0xBAD00000, 0x1, 1, false, true},
                                           ProbeCase{0xBAD00005, 0x1, 1, false, true},
                                           ProbeCase{0xBAC00000, 0x1, 1, true, false},
                                           ProbeCase{0x2, 0x1, 1, true, false},
                                           ProbeCase{0x1, 0xBAD00001, 1, false, false}),
                         [](const ::testing::TestParamInfo<ProbeCase>& info) {
                           // googletest needs unique names made of letters, digits and
                           // underscores. The first case becomes
                           // Init00000001Caps00000001SuperSampling1, which is 38 characters and
                           // fits the buffer.
                           char name[64];
                           snprintf(name, sizeof(name), "Init%08XCaps%08XSuperSampling%d", info.param.init,
                                    info.param.capabilities, info.param.super_sampling);
                           return std::string(name);
                         });

// Pairs our quality number with the value NGX should receive for it.
struct QualityCase {
  uint32_t quality;
  int perf_quality_value;
};

class DlssQualityTest : public UpscalerTest, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(DlssQualityTest, MapsToNgxPerfQualityValue) {
  ASSERT_TRUE(Create(state_, 1, &device_, kCommands, kSizes, GetParam().quality));
  ASSERT_EQ(Ngx().creates.size(), 1u);
  EXPECT_EQ(Ngx().creates[0].values.at("PerfQualityValue"), NgxValue(GetParam().perf_quality_value));
}

// 0 to 3 cover the named modes. 4, 7 and 0xFFFFFFFF all take the default branch, so large values
// must give 5 and not wrap or be refused.
INSTANTIATE_TEST_SUITE_P(Qualities, DlssQualityTest,
                         ::testing::Values(QualityCase{0, 3}, QualityCase{1, 0}, QualityCase{2, 1}, QualityCase{3, 2},
                                           QualityCase{4, 5}, QualityCase{7, 5}, QualityCase{0xFFFFFFFF, 5}),
                         [](const ::testing::TestParamInfo<QualityCase>& info) {
                           return "Quality" + std::to_string(info.param.quality);
                         });

// Quality 3 is used here, which NgxPerfQuality turns into 2.
TEST_F(DlssTest, CreateSetsEveryParameterWithItsKind) {
  ASSERT_TRUE(Create(state_, 1, &device_, kCommands, kSizes, 3));
  ASSERT_EQ(Ngx().creates.size(), 1u);
  const NgxCreateCall& create = Ngx().creates[0];
  EXPECT_EQ(create.command_buffer, kCommands);
  EXPECT_EQ(create.feature, 1);
  EXPECT_EQ(create.parameters, NgxBlock());
  // Numbers with a u suffix are those set through SetUI, the plain ones those set through SetI.
  const NgxValues expected = {
      {"CreationNodeMask", 1u},
      {"VisibilityNodeMask", 1u},
      {"Width", 1280u},
      {"Height", 720u},
      {"OutWidth", 2560u},
      {"OutHeight", 1440u},
      {"PerfQualityValue", 2},
      {"DLSS.Feature.Create.Flags", 2},
      {"DLSS.Enable.Output.Subrects", 0},
  };
  // Comparing the whole map also catches a parameter that creation sets without being listed here.
  EXPECT_EQ(create.values, expected);
  EXPECT_EQ(Ngx().foreign_parameter_blocks, 0);
}

// The failing code has 0xBAD in its top 12 bits, and the log must print it as eight hexadecimal
// digits.
TEST_F(DlssTest, FailedCreateLogsTheResultAndKeepsNoFeature) {
  Ngx().create_result = 0xBAD00007;
  EXPECT_FALSE(Create(state_, 1, &device_, kCommands, kSizes, 2));
  EXPECT_EQ(LogText(), "rf2_upscalers: DLSS create failed BAD00007\n");
  const Rf2UpscaleFrame frame = Frame();
  EXPECT_FALSE(Evaluate(state_, 1, &frame));
  // Evaluate has to fail before it reaches NGX, since no feature was kept.
  EXPECT_TRUE(Ngx().evaluates.empty());
}

// Covers the plain values, the cleared resources and the zeroed origins; the four images have
// their own test below.
TEST_F(DlssTest, EvaluateSetsTheFrameAndClearsWhatTheRendererLacks) {
  ASSERT_TRUE(Create(state_, 1, &device_, kCommands, kSizes, 2));
  const Rf2UpscaleFrame frame = Frame();
  ASSERT_TRUE(Evaluate(state_, 1, &frame));
  ASSERT_EQ(Ngx().evaluates.size(), 1u);
  const NgxEvaluateCall& call = Ngx().evaluates[0];
  EXPECT_EQ(call.command_buffer, frame.command_buffer);
  EXPECT_EQ(call.handle, Ngx().creates[0].handle);
  EXPECT_EQ(call.parameters, NgxBlock());
  EXPECT_FALSE(call.progress_callback);

  // The motion vector image is 640x360, so the expected scales are 640 * 0.5 = 320 and 360 * 0.5 =
  // 180.
  const NgxValues scalars = {
      {"Jitter.Offset.X", 0.25f},
      {"Jitter.Offset.Y", -0.375f},
      {"Sharpness", 0.0f},
      {"Reset", 1},
      {"MV.Scale.X", 320.0f},
      {"MV.Scale.Y", 180.0f},
      {"FrameTimeDeltaInMsec", 16.5f},
      {"TonemapperType", 0u},
      {"DLSS.Render.Subrect.Dimensions.Width", 1280u},
      {"DLSS.Render.Subrect.Dimensions.Height", 720u},
      {"DLSS.Pre.Exposure", 1.0f},
      {"DLSS.Exposure.Scale", 1.0f},
      {"DLSS.Indicator.Invert.X.Axis", 0},
      {"DLSS.Indicator.Invert.Y.Axis", 0},
  };
  // Looked up by name instead of comparing whole maps, because creation, images and cleared
  // entries share the same block.
  for (const auto& [name, value] : scalars) {
    const auto found = call.values.find(name);
    ASSERT_NE(found, call.values.end()) << name;
    EXPECT_EQ(found->second, value) << name;
  }
  // The names are written out again because the list in dlss.cpp is local to that file. Dropping
  // one there by mistake therefore fails here.
  for (const char* name : {"TransparencyMask",       "ExposureTexture",        "DLSS.Input.Bias.Current.Color.Mask",
                           "GBuffer.Albedo",         "GBuffer.Roughness",      "GBuffer.Metallic",
                           "GBuffer.Specular",       "GBuffer.Subsurface",     "GBuffer.Normals",
                           "GBuffer.ShadingModelId", "GBuffer.MaterialId",     "GBuffer.Attrib.8",
                           "GBuffer.Attrib.9",       "GBuffer.Attrib.10",      "GBuffer.Attrib.11",
                           "GBuffer.Attrib.12",      "GBuffer.Attrib.13",      "GBuffer.Attrib.14",
                           "GBuffer.Attrib.15",      "MotionVectors3D",        "IsParticleMask",
                           "AnimatedTextureMask",    "DepthHighRes",           "Position.ViewSpace",
                           "RayTracingHitDistance",  "MotionVectorsReflection"}) {
    const auto found = call.values.find(name);
    // A name that was never set is a failure in itself: the block is shared, so leaving it out is
    // not the same as clearing it.
    ASSERT_NE(found, call.values.end()) << name;
    // The cast gives the expected value the type void*, matching what SetVoidPointer stores.
    EXPECT_EQ(found->second, NgxValue(static_cast<void*>(nullptr))) << name;
  }
  // Six bases and two axes make the twelve origin names, for example DLSS.Input.MV.Subrect.Base.X.
  for (const char* base : {"DLSS.Input.Color", "DLSS.Input.Depth", "DLSS.Input.MV", "DLSS.Input.Translucency",
                           "DLSS.Input.Bias.Current.Color", "DLSS.Output"}) {
    for (const char* axis : {".X", ".Y"}) {
      const std::string name = std::string(base) + ".Subrect.Base" + axis;
      const auto found = call.values.find(name);
      ASSERT_NE(found, call.values.end()) << name;
      EXPECT_EQ(found->second, NgxValue(0u)) << name;
    }
  }
}

TEST_F(DlssTest, EvaluateDescribesTheFourImages) {
  ASSERT_TRUE(Create(state_, 1, &device_, kCommands, kSizes, 2));
  const Rf2UpscaleFrame frame = Frame();
  ASSERT_TRUE(Evaluate(state_, 1, &frame));
  const NgxEvaluateCall& call = Ngx().evaluates.at(0);
  // The table refers to the images inside `frame`, so `frame` must outlive it.
  const struct {
    const char* name;
    const Rf2UpscaleImage& image;
    bool read_write;
    VkImageAspectFlags aspect;
  } images[] = {{"Color", frame.color, false, VK_IMAGE_ASPECT_COLOR_BIT},
                {"Depth", frame.depth, false, VK_IMAGE_ASPECT_DEPTH_BIT},
                {"MotionVectors", frame.motion_vectors, false, VK_IMAGE_ASPECT_COLOR_BIT},
                {"Output", frame.output, true, VK_IMAGE_ASPECT_COLOR_BIT}};
  for (const auto& expected : images) {
    SCOPED_TRACE(expected.name);
    ASSERT_EQ(call.resources.count(expected.name), 1u);
    // This is the fake's own copy of the struct. The pointers that NGX received led to locals of
    // EvaluateDlss, which are gone by now.
    const NVSDK_NGX_Resource_VK& resource = call.resources.at(expected.name);
    const NVSDK_NGX_ImageViewInfo_VK& view = resource.Resource.ImageViewInfo;
    EXPECT_EQ(resource.Type, 0);
    // Only the output may be writable; an input marked so would fail here.
    EXPECT_EQ(resource.ReadWrite, expected.read_write);
    EXPECT_EQ(view.ImageView, expected.image.view);
    EXPECT_EQ(view.Image, expected.image.image);
    EXPECT_EQ(view.SubresourceRange.aspectMask, expected.aspect);
    EXPECT_EQ(view.SubresourceRange.baseMipLevel, 0u);
    EXPECT_EQ(view.SubresourceRange.levelCount, 1u);
    EXPECT_EQ(view.SubresourceRange.baseArrayLayer, 0u);
    EXPECT_EQ(view.SubresourceRange.layerCount, 1u);
    EXPECT_EQ(view.Format, expected.image.format);
    EXPECT_EQ(view.Width, expected.image.width);
    EXPECT_EQ(view.Height, expected.image.height);
  }
}

// A colour view of a depth image is invalid Vulkan; a view of a depth-stencil image names one aspect.
TEST_F(DlssTest, DepthImagesAreViewedThroughTheirDepthAspect) {
  const struct {
    VkFormat format;
    VkImageAspectFlags aspect;
  } cases[] = {
      {VK_FORMAT_D16_UNORM, VK_IMAGE_ASPECT_DEPTH_BIT},
      {VK_FORMAT_X8_D24_UNORM_PACK32, VK_IMAGE_ASPECT_DEPTH_BIT},
      {VK_FORMAT_D24_UNORM_S8_UINT, VK_IMAGE_ASPECT_DEPTH_BIT},
      {VK_FORMAT_D32_SFLOAT_S8_UINT, VK_IMAGE_ASPECT_DEPTH_BIT},
      {VK_FORMAT_S8_UINT, VK_IMAGE_ASPECT_STENCIL_BIT},
      {VK_FORMAT_R32_SFLOAT, VK_IMAGE_ASPECT_COLOR_BIT},  // depth already copied to a colour image
  };
  // One feature serves all the formats, since the depth format is not part of creation.
  ASSERT_TRUE(Create(state_, 1, &device_, kCommands, kSizes, 2));
  for (const auto& c : cases) {
    Rf2UpscaleFrame frame = Frame();
    frame.depth.format = c.format;
    ASSERT_TRUE(Evaluate(state_, 1, &frame));
    // The evaluations pile up across the loop, so the last one belongs to the current format.
    const NgxEvaluateCall& call = Ngx().evaluates.back();
    // A combined depth-stencil format must give the depth bit alone, while a stencil-only format
    // has just the stencil bit to give.
    EXPECT_EQ(call.resources.at("Depth").Resource.ImageViewInfo.SubresourceRange.aspectMask, c.aspect) << c.format;
    // The colour image keeps its aspect whatever the depth format is.
    EXPECT_EQ(call.resources.at("Color").Resource.ImageViewInfo.SubresourceRange.aspectMask,
              VkImageAspectFlags{VK_IMAGE_ASPECT_COLOR_BIT});
  }
}

TEST_F(DlssTest, MotionVectorScaleFallsBackToOneForAnEmptyExtent) {
  ASSERT_TRUE(Create(state_, 1, &device_, kCommands, kSizes, 2));
  Rf2UpscaleFrame frame = Frame();
  // A width of 0 would give a scale of 0, so 1.0 is expected. The height of 3 gives 1.5, which
  // integer halving would have cut to 1.
  frame.motion_vectors.width = 0;
  frame.motion_vectors.height = 3;
  // Frame sets the reset flag, so this covers the other value, 0.
  frame.reset = false;
  ASSERT_TRUE(Evaluate(state_, 1, &frame));
  const NgxValues& values = Ngx().evaluates.at(0).values;
  EXPECT_EQ(values.at("MV.Scale.X"), NgxValue(1.0f));
  EXPECT_EQ(values.at("MV.Scale.Y"), NgxValue(1.5f));
  EXPECT_EQ(values.at("Reset"), NgxValue(0));
}

// A failed evaluation does not cost the feature: once the fake succeeds again, the same state
// evaluates without another Create.
TEST_F(DlssTest, EvaluateReportsAnNgxFailure) {
  ASSERT_TRUE(Create(state_, 1, &device_, kCommands, kSizes, 2));
  const Rf2UpscaleFrame frame = Frame();
  Ngx().evaluate_result = 0xBAD00002;
  EXPECT_FALSE(Evaluate(state_, 1, &frame));
  Ngx().evaluate_result = 0x1;
  EXPECT_TRUE(Evaluate(state_, 1, &frame));
}

// Only the output size changes, from 2560x1440 to 3840x2160, which still calls for a new feature.
TEST_F(DlssTest, SecondCreateReleasesThePreviousFeatureFirst) {
  ASSERT_TRUE(Create(state_, 1, &device_, kCommands, kSizes, 2));
  ASSERT_TRUE(Create(state_, 1, &device_, kCommands, UpscaleSizes{1280, 720, 3840, 2160}, 2));
  ASSERT_EQ(Ngx().creates.size(), 2u);
  // The order matters: the old feature is released before the new one is created, so two never
  // exist at once.
  EXPECT_THAT(Ngx().calls, ElementsAre("create", "release", "create"));
  EXPECT_THAT(Ngx().releases, ElementsAre(Ngx().creates[0].handle));
  EXPECT_EQ(Ngx().creates[1].values.at("OutWidth"), NgxValue(3840u));

  const Rf2UpscaleFrame frame = Frame();
  ASSERT_TRUE(Evaluate(state_, 1, &frame));
  // The handle must be the second one; the first has already been released.
  EXPECT_EQ(Ngx().evaluates.at(0).handle, Ngx().creates[1].handle);
}

// After Destroy, evaluation must be refused without NGX being handed the released handle.
TEST_F(DlssTest, DestroyReleasesTheFeatureAndLaterEvaluationsFail) {
  ASSERT_TRUE(Create(state_, 1, &device_, kCommands, kSizes, 2));
  Destroy(state_, 1);
  Destroy(state_, 1);  // nothing left to release
  // Exactly one release for two Destroy calls, because the first one cleared the handle.
  EXPECT_THAT(Ngx().releases, ElementsAre(Ngx().creates[0].handle));
  const Rf2UpscaleFrame frame = Frame();
  EXPECT_FALSE(Evaluate(state_, 1, &frame));
  EXPECT_TRUE(Ngx().evaluates.empty());
}

}  // namespace
}  // namespace upscalers_testing
