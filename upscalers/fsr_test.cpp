/*
 * Tests the FSR path through the public calls Available, Create, Evaluate and Destroy, with 2
 * selecting FSR. A fake FidelityFX, reached through Ffx(), records the descriptors it receives and
 * an ordered list of create, dispatch and destroy events, and its result codes and message can be
 * set beforehand. The tests compare those records and the log text with literal numbers. Settings
 * on Ffx() must be made before the call they are meant to affect.
 */
#include "upscalers/fsr.h"

#include <gtest/gtest.h>

#include <string>

#include "upscalers/testing/upscaler_fixture_win32.h"

namespace upscalers_testing {
namespace {

using upscalers::Available;
using upscalers::Create;
using upscalers::Destroy;
using upscalers::Evaluate;
using upscalers::FfxApiResource;
using upscalers::UpscaleSizes;

constexpr UpscaleSizes kSizes{1280, 720, 2560, 1440};
const VkCommandBuffer kCommands = FakeHandle<VkCommandBuffer>(0xCB01);

// A complete frame that matches kSizes; tests change single fields of their copy.
Rf2UpscaleFrame Frame() {
  Rf2UpscaleFrame frame = {};
  frame.command_buffer = FakeHandle<VkCommandBuffer>(0xCB02);
  frame.color = {FakeHandle<VkImage>(0x100), FakeHandle<VkImageView>(0x101), VK_FORMAT_R16G16B16A16_SFLOAT, 1280, 720};
  frame.depth = {FakeHandle<VkImage>(0x200), FakeHandle<VkImageView>(0x201), VK_FORMAT_D32_SFLOAT, 1280, 720};
  // Half the colour image's size, so a motion vector scale taken from the render size would give
  // 640 instead of 320 and be caught.
  frame.motion_vectors = {FakeHandle<VkImage>(0x300), FakeHandle<VkImageView>(0x301), VK_FORMAT_R16G16_SFLOAT, 640,
                          360};
  frame.output = {FakeHandle<VkImage>(0x400), FakeHandle<VkImageView>(0x401), VK_FORMAT_A2B10G10R10_UNORM_PACK32, 2560,
                  1440};
  // The two offsets differ in size and sign, so swapped axes would show.
  frame.jitter_x = 0.25f;
  frame.jitter_y = -0.375f;
  frame.frame_time_ms = 16.5f;
  frame.sharpness = 0.6f;
  frame.reset = true;
  return frame;
}

// Compares against raw numbers for type, format, usage and state, which also pins the values of
// the constants used in fsr.cpp.
void ExpectImage(const FfxApiResource& resource, const Rf2UpscaleImage& image, uint32_t format, uint32_t usage,
                 uint32_t state) {
  EXPECT_EQ(resource.resource, static_cast<void*>(image.image));
  EXPECT_EQ(resource.description.type, 2u);
  EXPECT_EQ(resource.description.format, format);
  EXPECT_EQ(resource.description.width, image.width);
  EXPECT_EQ(resource.description.height, image.height);
  EXPECT_EQ(resource.description.depth, 1u);
  EXPECT_EQ(resource.description.mip_count, 1u);
  EXPECT_EQ(resource.description.flags, 0u);
  EXPECT_EQ(resource.description.usage, usage);
  EXPECT_EQ(resource.state, state);
}

void ExpectEmpty(const FfxApiResource& resource) {
  EXPECT_EQ(resource.resource, nullptr);
  EXPECT_EQ(resource.description.type, 0u);
  EXPECT_EQ(resource.description.format, 0u);
  EXPECT_EQ(resource.description.width, 0u);
  EXPECT_EQ(resource.state, 0u);
}

using FsrTest = UpscalerTest;

TEST_F(FsrTest, MissingLoaderIsLoggedOnceAndStaysUnavailable) {
  const std::wstring missing = (ProgramFolder() / L"no-such-folder" / L"amd_fidelityfx_loader_vk.dll").wstring();
  // The state keeps only the pointer, so the string must outlive every call below.
  state_.fsr_loader_name = missing.c_str();
  EXPECT_FALSE(Available(state_, 2, &device_));
  // The second query must answer from the first probe's result; probing again would log the line
  // twice and fail the comparison at the end.
  EXPECT_FALSE(Available(state_, 2, &device_));
  EXPECT_FALSE(Create(state_, 2, &device_, kCommands, kSizes, 0));
  EXPECT_EQ(LogText(), "rf2_upscalers: FSR loader not found\n");
}

TEST_F(FsrTest, CreateChainsTheUpscaleAndVulkanDescriptorsOnTheFirstProbedDevice) {
  ASSERT_TRUE(Available(state_, 2, &device_));
  // The device of the first probe is the one FSR uses from then on.
  const Rf2UpscaleDevice other = FakeDevice(0x10);
  ASSERT_TRUE(Create(state_, 2, &other, kCommands, kSizes, 0));

  ASSERT_EQ(Ffx().creates, 1);
  ASSERT_EQ(Ffx().chain_length, 2);
  // The head of the chain is the upscale descriptor and the second entry is the Vulkan backend.
  EXPECT_EQ(Ffx().chain_types[0], 0x00010000u);
  EXPECT_EQ(Ffx().chain_types[1], 0x01000003u);
  EXPECT_FALSE(Ffx().allocation_callbacks);
  EXPECT_EQ(Ffx().upscale.flags, 0x100u);
  EXPECT_EQ(Ffx().upscale.max_render_size.width, 1280u);
  EXPECT_EQ(Ffx().upscale.max_render_size.height, 720u);
  EXPECT_EQ(Ffx().upscale.max_upscale_size.width, 2560u);
  EXPECT_EQ(Ffx().upscale.max_upscale_size.height, 1440u);
  EXPECT_EQ(Ffx().upscale.message_callback, &upscalers::FsrMessage);
  EXPECT_EQ(Ffx().backend.header.next, nullptr);
  EXPECT_EQ(Ffx().backend.device, device_.device);
  EXPECT_EQ(Ffx().backend.physical_device, device_.physical_device);
  EXPECT_EQ(Ffx().backend.get_device_proc_addr, device_.get_device_proc_addr);
}

TEST_F(FsrTest, MessagesFromFidelityFxAreLoggedAsUtf8) {
  Ffx().message_type = 1;
  // The accented letter becomes two bytes. The emoji is a surrogate pair in Windows' UTF-16 and
  // must be joined into one four-byte sequence, not converted as two halves.
  Ffx().message_text = L"caf\u00e9 \U0001F600 ready";
  // Creating is enough to trigger the message, because the fake sends it through the callback in
  // the upscale descriptor.
  ASSERT_TRUE(Create(state_, 2, &device_, kCommands, kSizes, 0));
  EXPECT_EQ(LogText(), "rf2_upscalers: FSR message 1: caf\xC3\xA9 \xF0\x9F\x98\x80 ready\n");
}

TEST_F(FsrTest, LongMessagesAreCutTo511BytesOnACharacterBoundary) {
  // 20 bytes of prefix plus three-byte characters: the cut falls inside one of them.
  std::wstring text(400, L'\u20AC');
  // The prefix with a one-digit type is 30 bytes, which leaves 481 of the 511. 160 characters fill
  // 480 of them and the next would end at byte 513, so the log holds 510 bytes.
  Ffx().message_type = 7;
  Ffx().message_text = text.c_str();
  ASSERT_TRUE(Create(state_, 2, &device_, kCommands, kSizes, 0));
  const std::string log = LogText();
  const std::string prefix = "rf2_upscalers: FSR message 7: ";
  ASSERT_EQ(log.compare(0, prefix.size(), prefix), 0);
  EXPECT_LE(log.size(), 511u);
  // Backing up to a boundary costs at most two bytes with three-byte characters, so anything under
  // 509 would mean too much was cut.
  EXPECT_GT(log.size(), 508u);
  EXPECT_EQ((log.size() - prefix.size()) % 3, 0u);
}

TEST_F(FsrTest, FailedCreateLogsTheResultAndKeepsNoContext) {
  Ffx().create_result = 5;
  EXPECT_FALSE(Create(state_, 2, &device_, kCommands, kSizes, 0));
  EXPECT_EQ(LogText(), "rf2_upscalers: FSR create failed 5\n");
  const Rf2UpscaleFrame frame = Frame();
  EXPECT_FALSE(Evaluate(state_, 2, &frame));
  Destroy(state_, 2);
  // The failed create leaves no event, so zero also shows that neither a dispatch nor a destroy
  // reached the library without a context.
  EXPECT_EQ(Ffx().event_count, 0);
}

TEST_F(FsrTest, DispatchFillsEveryField) {
  ASSERT_TRUE(Create(state_, 2, &device_, kCommands, kSizes, 0));
  const Rf2UpscaleFrame frame = Frame();
  ASSERT_TRUE(Evaluate(state_, 2, &frame));

  const upscalers::FfxDispatchDescUpscale& d = Ffx().dispatch;
  EXPECT_EQ(d.header.type, 0x00010001u);
  EXPECT_EQ(d.header.next, nullptr);
  EXPECT_EQ(d.command_list, static_cast<void*>(frame.command_buffer));
  // The last three arguments are format, usage and state. A usage of 0 is read-only and a state of
  // 4 is compute read; the output has 2 for both, unordered access.
  ExpectImage(d.color, frame.color, 4, 0, 4);
  ExpectImage(d.depth, frame.depth, 28, 4, 4);  // D32: the depth-target usage
  ExpectImage(d.motion_vectors, frame.motion_vectors, 18, 0, 4);
  ExpectImage(d.output, frame.output, 17, 2, 2);
  // These optional inputs must stay zeroed, since the dispatch descriptor is value-initialised and
  // never given images for them.
  ExpectEmpty(d.exposure);
  ExpectEmpty(d.reactive);
  ExpectEmpty(d.transparency_and_composition);
  EXPECT_EQ(d.jitter_offset.x, 0.25f);
  EXPECT_EQ(d.jitter_offset.y, -0.375f);
  // 640 * 0.5 and 360 * 0.5, from the motion vector image.
  EXPECT_EQ(d.motion_vector_scale.x, 320.0f);
  EXPECT_EQ(d.motion_vector_scale.y, 180.0f);
  EXPECT_EQ(d.render_size.width, 1280u);
  EXPECT_EQ(d.render_size.height, 720u);
  EXPECT_EQ(d.upscale_size.width, 2560u);
  EXPECT_EQ(d.upscale_size.height, 1440u);
  EXPECT_TRUE(d.enable_sharpening);
  EXPECT_EQ(d.sharpness, 0.6f);
  EXPECT_EQ(d.frame_time_delta, 16.5f);
  EXPECT_EQ(d.pre_exposure, 1.0f);
  EXPECT_TRUE(d.reset);
  EXPECT_EQ(d.camera_near, 0.1f);
  EXPECT_EQ(d.camera_far, 3000.0f);
  EXPECT_EQ(d.camera_fov_angle_vertical, 1.0f);
  EXPECT_EQ(d.view_space_to_meters_factor, 1.0f);
  EXPECT_EQ(d.flags, 0u);
  // Event 0 is the create and event 1 the dispatch; both must name the same context.
  ASSERT_EQ(Ffx().event_count, 2);
  EXPECT_EQ(Ffx().events[1].event, FfxEvent::kDispatch);
  EXPECT_EQ(Ffx().events[1].context, Ffx().events[0].context);
}

// With usage 0 FidelityFX builds a colour view of the image, which is invalid Vulkan for a depth
// or stencil image.
TEST_F(FsrTest, DepthAndStencilImagesCarryTheirTargetUsages) {
  const struct {
    VkFormat format;
    uint32_t usage;
  } cases[] = {
      {VK_FORMAT_D16_UNORM, 4},          {VK_FORMAT_X8_D24_UNORM_PACK32, 4}, {VK_FORMAT_D32_SFLOAT, 4},
      {VK_FORMAT_D16_UNORM_S8_UINT, 36}, {VK_FORMAT_D24_UNORM_S8_UINT, 36},  {VK_FORMAT_D32_SFLOAT_S8_UINT, 36},
      {VK_FORMAT_S8_UINT, 32},           {VK_FORMAT_R32_SFLOAT, 0},  // depth already copied to a colour image
  };
  // One context serves all the cases, since the usage is worked out anew for each dispatch.
  ASSERT_TRUE(Create(state_, 2, &device_, kCommands, kSizes, 0));
  for (const auto& c : cases) {
    Rf2UpscaleFrame frame = Frame();
    frame.depth.format = c.format;
    ASSERT_TRUE(Evaluate(state_, 2, &frame));
    EXPECT_EQ(Ffx().dispatch.depth.description.usage, c.usage) << c.format;
    // Colour and output must not change with the depth format: the extra bits come from each
    // image's own format.
    EXPECT_EQ(Ffx().dispatch.color.description.usage, 0u) << c.format;
    EXPECT_EQ(Ffx().dispatch.output.description.usage, 2u) << c.format;
  }
}

TEST_F(FsrTest, SharpeningIsOffUnlessPositiveAndAFailedDispatchIsFalse) {
  ASSERT_TRUE(Create(state_, 2, &device_, kCommands, kSizes, 0));
  Rf2UpscaleFrame frame = Frame();
  frame.sharpness = 0.0f;
  frame.reset = false;
  ASSERT_TRUE(Evaluate(state_, 2, &frame));
  EXPECT_FALSE(Ffx().dispatch.enable_sharpening);
  EXPECT_FALSE(Ffx().dispatch.reset);
  // The fake records the descriptor even when it returns an error, so one call covers both a
  // negative sharpness and a failed dispatch.
  frame.sharpness = -1.0f;
  Ffx().dispatch_result = 3;
  EXPECT_FALSE(Evaluate(state_, 2, &frame));
  EXPECT_FALSE(Ffx().dispatch.enable_sharpening);
}

TEST_F(FsrTest, SecondCreateDestroysThePreviousContextFirst) {
  ASSERT_TRUE(Create(state_, 2, &device_, kCommands, kSizes, 0));
  ASSERT_TRUE(Create(state_, 2, &device_, kCommands, UpscaleSizes{1280, 720, 3840, 2160}, 0));
  // The order must be create, destroy, create, so two contexts never exist at once.
  ASSERT_EQ(Ffx().event_count, 3);
  const upscalers::FfxContext first = Ffx().events[0].context;
  EXPECT_EQ(Ffx().events[1].event, FfxEvent::kDestroy);
  EXPECT_EQ(Ffx().events[1].context, first);
  EXPECT_EQ(Ffx().events[2].event, FfxEvent::kCreate);
  EXPECT_NE(Ffx().events[2].context, first);
  // The new context must use the second call's sizes, not those of the first.
  EXPECT_EQ(Ffx().upscale.max_upscale_size.width, 3840u);
}

TEST_F(FsrTest, DestroyThenEvaluateIsFalse) {
  ASSERT_TRUE(Create(state_, 2, &device_, kCommands, kSizes, 0));
  Destroy(state_, 2);
  // The second call finds the slot empty and must do nothing; the count of two below is one create
  // and one destroy.
  Destroy(state_, 2);
  const Rf2UpscaleFrame frame = Frame();
  EXPECT_FALSE(Evaluate(state_, 2, &frame));
  ASSERT_EQ(Ffx().event_count, 2);
  EXPECT_EQ(Ffx().events[1].event, FfxEvent::kDestroy);
  EXPECT_EQ(Ffx().events[1].context, Ffx().events[0].context);
}

}  // namespace
}  // namespace upscalers_testing
