/*
 * Checks Available, Create, Evaluate and Destroy against the fixture's shared state_, where the
 * Ngx() fake records calls for backend 1 and the Ffx() fake for backend 2. A test drives these
 * calls, then reads the fakes' counters and lists to see what reached a library. Probing and
 * creating are separate steps, and each backend's result must stay independent of the other's.
 */
#include "upscalers/upscaler.h"

#include <gtest/gtest.h>

#include "upscalers/testing/upscaler_fixture_win32.h"

namespace upscalers_testing {
namespace {

using upscalers::Available;
using upscalers::Create;
using upscalers::Destroy;
using upscalers::Evaluate;

const VkCommandBuffer kCommands = FakeHandle<VkCommandBuffer>(0xCB01);

using BackendTest = UpscalerTest;

// A successful probe creates no upscaler, so Evaluate must fail without reaching either library.
TEST_F(BackendTest, EvaluateBeforeAnyCreateIsFalseForBothBackends) {
  ASSERT_TRUE(Available(state_, 1, &device_));
  ASSERT_TRUE(Available(state_, 2, &device_));
  const Rf2UpscaleFrame frame = {};
  EXPECT_FALSE(Evaluate(state_, 1, &frame));
  EXPECT_FALSE(Evaluate(state_, 2, &frame));
  EXPECT_TRUE(Ngx().evaluates.empty());
  EXPECT_EQ(Ffx().event_count, 0);
}

TEST_F(BackendTest, UnknownBackendsAreFalseAndProbeNothing) {
  for (int backend : {0, 3, -1, 255}) {
    EXPECT_FALSE(Available(state_, backend, &device_)) << backend;
    EXPECT_FALSE(Create(state_, backend, &device_, kCommands, {1280, 720, 2560, 1440}, 0)) << backend;
    Destroy(state_, backend);
  }
  EXPECT_EQ(Vulkan().property_queries, 0);
  EXPECT_TRUE(Ngx().inits.empty());
  EXPECT_EQ(Ffx().creates, 0);
  // Both probes stay undecided, so a wrong id cannot settle the answer for a real one.
  EXPECT_FALSE(state_.dlss_probe.probed);
  EXPECT_FALSE(state_.fsr_probe.probed);
}

TEST_F(BackendTest, EachBackendKeepsItsOwnUpscaler) {
  ASSERT_TRUE(Create(state_, 1, &device_, kCommands, {1280, 720, 2560, 1440}, 2));
  ASSERT_TRUE(Create(state_, 2, &device_, kCommands, {1280, 720, 2560, 1440}, 2));
  // Destroying 2 must leave 1 usable, with no NGX release recorded.
  Destroy(state_, 2);
  Rf2UpscaleFrame frame = {};
  frame.command_buffer = kCommands;
  EXPECT_TRUE(Evaluate(state_, 1, &frame));
  EXPECT_FALSE(Evaluate(state_, 2, &frame));
  EXPECT_TRUE(Ngx().releases.empty());
}

TEST_F(BackendTest, MissingRecordsAreFalseWithoutDecidingTheProbe) {
  // If a null device were remembered as a failed probe, the valid calls below would fail too.
  EXPECT_FALSE(Available(state_, 1, nullptr));
  EXPECT_FALSE(Available(state_, 2, nullptr));
  EXPECT_FALSE(Evaluate(state_, 1, nullptr));
  // A later call with a device still probes.
  EXPECT_TRUE(Available(state_, 1, &device_));
  EXPECT_TRUE(Available(state_, 2, &device_));
}

TEST_F(BackendTest, LogStaysOffWithoutTheOrvaneFolder) {
  std::filesystem::remove_all(LogFolder());
  Ngx().init_result = upscalers::kNgxFail;
  EXPECT_FALSE(Available(state_, 1, &device_));
  EXPECT_FALSE(std::filesystem::exists(LogFolder()));
}

}  // namespace
}  // namespace upscalers_testing
