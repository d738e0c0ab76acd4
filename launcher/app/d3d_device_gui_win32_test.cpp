// The launcher's Direct3D device in a real window on a display: what Present answers, and that a
// device given up (as after a lost one) is made again on the same window and presents.
#include "launcher/app/d3d_device_win32.h"

#include <gtest/gtest.h>

#include "launcher/app/window_win32.h"
#include "launcher/model/app_state.h"
#include "launcher/pipeline/pipeline.h"
#include "testing/screens/screen_harness.h"

namespace launcher {
namespace {

TEST(D3DDeviceGui, PresentsAndIsMadeAgainOnTheSameWindow) {
  AppState app;
  Pipeline pipeline(testing_support::StepsThatSucceed());
  WindowContext context{&app, &pipeline};
  HWND window = CreateLauncherWindow(GetModuleHandleW(nullptr), &context);
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_SHOW);
  const float clear[4] = {0.075f, 0.075f, 0.085f, 1.0f};
  D3DDevice device;
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(device.Create(window)) << "round " << round;
    device.BeginFrame(clear);
    EXPECT_EQ(device.Present(false), PresentResult::Shown) << "round " << round;
    EXPECT_EQ(device.Present(true), PresentResult::Shown) << "round " << round;
    device.Release();  // what the launcher does before it makes a lost device again
  }
  EXPECT_EQ(device.Present(false), PresentResult::DeviceLost);  // no device: nothing is shown
  DestroyWindow(window);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
}

}  // namespace
}  // namespace launcher
