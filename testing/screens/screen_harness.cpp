/*
 * Joins the launcher's state, a build pipeline with replaceable steps and the headless UI, so that
 * tests act on the window by the text it shows. The input methods draw through Draw, which takes
 * in the pipeline's progress before it draws the window. Labels are looked up in the recording of
 * the last frame, so a Frame has to come before the first Click or Hover. The service callbacks
 * read the harness's fields at each call, so a test can change the clock, the free space or the
 * desktop between frames.
 */
#include "testing/screens/screen_harness.h"

#include <gtest/gtest.h>

#include <thread>

#include "launcher/model/frame_inputs.h"
#include "launcher/platform/utf8.h"
#include "launcher/screens/main_window.h"
#include "testing/report_fixture.h"

namespace testing_support {

launcher::StepTable StepsThatSucceed() {
  launcher::StepTable steps;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // The index is captured by value because the loop is over by the time a step runs.
    steps[i] = [i](launcher::Pipeline& p, const launcher::BuildRequest&) {
      p.SetRunning(i);
      p.SetState(i, launcher::StepState::Done);
      return true;
    };
  }
  return steps;
}

launcher::StepTable StepsThatRunUntilCancelled() {
  launcher::StepTable steps = StepsThatSucceed();
  steps[launcher::kToolchainStep] = [](launcher::Pipeline& p, const launcher::BuildRequest&) {
    p.SetRunning(launcher::kToolchainStep);
    while (!p.IsCancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Unlike the succeeding steps, this one ends without setting Done.
    return false;
  };
  return steps;
}

// Members are made in the header's order: dir comes first, so the paths can build on it, and core,
// updater and os exist before the context that is made from them. Moving one in the header can
// break this.
ScreenHarness::ScreenHarness(float scale, launcher::StepTable steps, const launcher::FontFiles& fonts)
    : ui(scale, fonts),
      core(std::move(steps)),
      context{core.app, core.pipeline, updater, os, {}},
      settings_file(dir / "launcher.ini"),
      desktop(dir / "Desktop") {
  core.app.ui.scale = scale;
  core.app.ui.fonts = ui.fonts();
  core.app.model.settings.install = dir / "install";
  context.services.save_settings = [this](const launcher::LauncherSettings& settings) {
    launcher::SaveSettingsTo(settings_file, settings);
  };
  context.services.free_bytes = [this](const std::filesystem::path&) { return free_bytes; };
  // Starts at the clock's epoch and stands still until the test sets `now`.
  context.services.now = [this] { return now; };
  std::filesystem::create_directories(desktop);
  launcher::ReportEnvironment& report = context.services.report;
  report.settings_file = settings_file;
  report.payload = dir / "payload";
  report.profile = dir.path();
  // Empty facts keep the real machine's details out of the reports.
  report.facts = [](const std::filesystem::path&) { return launcher::SystemFacts{}; };
  report.desktop = [this] { return desktop; };
  report.local_time = ReportTime;
}

void ScreenHarness::Frame() {
  ui.Frame([this] { Draw(); });
}

void ScreenHarness::Draw() {
  // Comes before the drawing, so that this frame already shows the progress loaded here.
  launcher::TakeFrameInputs(core.app, core.pipeline.running.load(), core.pipeline.finished.load(),
                            context.services.digests);
  launcher::DrawMainWindow(context);
}

void ScreenHarness::ClickAt(ImVec2 pos) {
  ui.Click(pos, [this] { Draw(); });
}

namespace {

// Buttons are tried first, so a label that is both a button's and a plain text's gives the button.
// A text at (100, 40) with extent (60, 20) gives the centre (130, 50). When nothing matches,
// `centre` is left as it was.
bool Locate(launcher::TextRecorder& recorder, std::string_view label, ImVec2& centre) {
  if (const launcher::RecordedButton* button = recorder.FindButton(label)) {
    centre = Centre(button->min, button->max);
    return true;
  }
  if (const launcher::RecordedText* text = recorder.FindText(label)) {
    centre = ImVec2(text->pos.x + 0.5f * text->extent.x, text->pos.y + 0.5f * text->extent.y);
    return true;
  }
  return false;
}

}  // namespace

void ScreenHarness::Click(std::string_view label) {
  ImVec2 centre;
  if (!Locate(ui.recorder(), label, centre)) {
    // This failure does not end the test: the method returns without drawing a frame, and the test
    // body goes on.
    ADD_FAILURE() << "nothing reads \"" << label << "\" on screen";
    return;
  }
  ClickAt(centre);
}

void ScreenHarness::Hover(std::string_view label) {
  ImVec2 centre;
  if (!Locate(ui.recorder(), label, centre)) {
    ADD_FAILURE() << "nothing reads \"" << label << "\" on screen";
    return;
  }
  ui.MoveMouse(centre, [this] { Draw(); });
  Frame();  // a tooltip shows from the frame after the hover
}

void ScreenHarness::Scroll(ImVec2 pos, float lines) {
  ui.Wheel(pos, lines, [this] { Draw(); });
}

void ScreenHarness::PressKey(ImGuiKey key, ImGuiKeyChord mods) {
  ui.PressKey(key, mods, [this] { Draw(); });
}

void ScreenHarness::PressButtons(std::uint16_t buttons) {
  ui.PressButtons(buttons, [this] { Draw(); });
}

// Returns a copy, which outlives the next frame's clearing of the recorder.
std::string ScreenHarness::Focused() {
  const std::optional<launcher::RecordedFocus>& focus = ui.recorder().focus;
  return focus ? focus->label : std::string();
}

std::string ScreenHarness::SavedSettings() const { return ReadFile(settings_file); }

void ScreenHarness::StartBuild() {
  launcher::BuildRequest request;
  // The folder comes from the model's settings, so a test that wants another one sets it there
  // first.
  request.install_dir = core.app.model.settings.install;
  core.pipeline.Start(request);
}

void ScreenHarness::WaitUntilFinished() {
  // Sleeps up to 5000 times for 1 ms, so it gives up after five seconds or a little more.
  for (int i = 0; i < 5000 && !core.pipeline.finished.load(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(core.pipeline.finished.load()) << "the build did not end";
}

// The pointer leads into the recorder's list, so it is good only until the next frame.
const launcher::RecordedText* ScreenHarness::FindShownPath(const std::filesystem::path& path) {
  const std::string whole = launcher::PathToUtf8(path);
  const std::string name = launcher::PathToUtf8(path.filename());
  for (const launcher::RecordedText& text : ui.recorder().texts) {
    if (text.text == whole) return &text;
    const std::size_t cut = text.text.find("...");
    if (cut == 0 || cut == std::string::npos) continue;
    const std::string_view start = std::string_view(text.text).substr(0, cut);
    const std::string_view end = std::string_view(text.text).substr(cut + 3);
    // For /tmp/abc/install/game.iso (25 characters), "/tmp/a...all/game.iso" matches: 6 + 12
    // characters are fewer than 25, so something was really cut out, and both parts fit. The end
    // must also be longer than the name alone, so "/tmp/a...game.iso" does not match.
    if (start.size() + end.size() < whole.size() && whole.starts_with(start) && whole.ends_with(end) &&
        end.ends_with(name) && end.size() > name.size()) {
      return &text;
    }
  }
  return nullptr;
}

}  // namespace testing_support
