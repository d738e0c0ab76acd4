/*
 * Runs Dear ImGui frames with no window. Input events are queued on the library's IO object, and
 * Frame then clears the recorder, sets the look, runs the caller's drawing and answers texture
 * requests in place of a renderer. The input methods all draw through Frame and give a press and
 * its release separate frames. What the recorder holds lasts until the next frame, so positions
 * have to be read from it before drawing again.
 */
#include "testing/screens/headless_ui.h"

#include "launcher/ui/gamepad.h"
#include "launcher/ui/look.h"
#include "launcher/ui/navigation.h"
#include "launcher/ui/theme.h"

namespace testing_support {
namespace {

// What a renderer backend does with the library's texture requests, without any pixels: every
// texture counts as uploaded, so glyphs at new sizes can be made in any frame.
void HonourTextureRequests() {
  for (ImTextureData* texture : ImGui::GetPlatformIO().Textures) {
    if (texture->Status == ImTextureStatus_WantCreate) {
      // Adding 1 keeps a texture numbered 0 apart from ImTextureID_Invalid, which is 0 unless
      // redefined.
      texture->SetTexID(static_cast<ImTextureID>(texture->UniqueID + 1));
      texture->SetStatus(ImTextureStatus_OK);
    } else if (texture->Status == ImTextureStatus_WantUpdates) {
      texture->SetStatus(ImTextureStatus_OK);
    } else if (texture->Status == ImTextureStatus_WantDestroy) {
      texture->SetTexID(ImTextureID_Invalid);
      texture->SetStatus(ImTextureStatus_Destroyed);
    }
  }
}

}  // namespace

HeadlessUi::HeadlessUi(float scale, const launcher::FontFiles& files) : scale_(scale) {
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // With no file name the library neither loads nor saves window state, so nothing carries over
  // between tests.
  io.IniFilename = nullptr;
  io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
  // At scale 1.5 this gives 1560 by 1020.
  io.DisplaySize = ImVec2(1040 * scale, 680 * scale);
  // A fixed step makes the library's timers count frames, not real time.
  io.DeltaTime = 1.0f / 60.0f;
  launcher::ConfigureNavigation(io);
  launcher::FeedGamepad(io, launcher::GamepadState{true});
  launcher::ApplyTheme(scale);
  fonts_ = launcher::LoadFonts(scale, files);
  launcher::SetTextRecorder(&recorder_);
}

HeadlessUi::~HeadlessUi() {
  // The recorder is a member and dies after this body, so the global pointer to it is dropped
  // first.
  launcher::SetTextRecorder(nullptr);
  ImGui::DestroyContext();
}

void HeadlessUi::Frame(const std::function<void()>& draw) {
  recorder_.Clear();
  launcher::SetLook(launcher::Look{fonts_, scale_});
  ImGui::NewFrame();
  draw();
  ImGui::Render();
  HonourTextureRequests();
}

void HeadlessUi::MoveMouse(ImVec2 pos, const std::function<void()>& draw) {
  ImGui::GetIO().AddMousePosEvent(pos.x, pos.y);
  Frame(draw);
}

void HeadlessUi::Click(ImVec2 pos, const std::function<void()>& draw) {
  MoveMouse(pos, draw);
  ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, true);
  Frame(draw);
  ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, false);
  Frame(draw);  // a button fires on release, in this frame
  Frame(draw);  // and what it changed shows in this one
}

void HeadlessUi::PressKey(ImGuiKey key, ImGuiKeyChord mods, const std::function<void()>& draw) {
  ImGuiIO& io = ImGui::GetIO();
  // Only Ctrl and Shift are passed on; other modifiers in `mods` have no effect.
  const auto hold = [&](bool down) {
    if (mods & ImGuiMod_Ctrl) io.AddKeyEvent(ImGuiMod_Ctrl, down);
    if (mods & ImGuiMod_Shift) io.AddKeyEvent(ImGuiMod_Shift, down);
  };
  hold(true);
  io.AddKeyEvent(key, true);
  Frame(draw);
  io.AddKeyEvent(key, false);
  hold(false);
  Frame(draw);
  Frame(draw);  // what the key changed shows in this one
}

void HeadlessUi::PressButtons(std::uint16_t buttons, const std::function<void()>& draw) {
  launcher::FeedGamepad(ImGui::GetIO(), launcher::GamepadState{true, buttons});
  Frame(draw);
  launcher::FeedGamepad(ImGui::GetIO(), launcher::GamepadState{true, 0});
  Frame(draw);
  Frame(draw);
}

void HeadlessUi::Wheel(ImVec2 pos, float lines, const std::function<void()>& draw) {
  MoveMouse(pos, draw);
  ImGui::GetIO().AddMouseWheelEvent(0, lines);
  Frame(draw);
}

}  // namespace testing_support
