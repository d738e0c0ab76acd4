// One launcher window for screen tests: the application's state and pipeline (with the steps the
// test gives), a fake updater and fake OS actions, a settings file and a free-space answer of the
// test's own, a clock the test moves, a desktop and a machine of its own for problem reports
// (made on 2025-01-02 at 03:04:05, with the test folder as the profile folder), and a headless UI
// that draws DrawMainWindow.
#ifndef ORVANE_TESTING_SCREENS_SCREEN_HARNESS_H
#define ORVANE_TESTING_SCREENS_SCREEN_HARNESS_H

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "launcher/model/application.h"
#include "launcher/screens/screen_context.h"
#include "testing/screens/fake_os_actions.h"
#include "testing/screens/fake_updater.h"
#include "testing/screens/headless_ui.h"
#include "testing/temp_dir.h"

namespace testing_support {

// Steps that each finish at once (Done), and steps whose first one runs until cancelled.
launcher::StepTable StepsThatSucceed();
launcher::StepTable StepsThatRunUntilCancelled();

class ScreenHarness {
 public:
  explicit ScreenHarness(float scale = 1.0f, launcher::StepTable steps = StepsThatSucceed(),
                         const launcher::FontFiles& fonts = {});

  // One frame of the whole window, with what the frame loop takes in first (drops, finished
  // classifications).
  void Frame();
  // Clicks the centre of the button or text that reads `label` in the last frame (the test fails
  // when there is none) and draws the frames the click takes.
  void Click(std::string_view label);
  void ClickAt(ImVec2 pos);
  void Hover(std::string_view label);
  // Turns the mouse wheel by `lines` (positive: up) with the mouse at `pos`.
  void Scroll(ImVec2 pos, float lines);
  // A key (with `mods`), or the controller's buttons, pressed and released.
  void PressKey(ImGuiKey key, ImGuiKeyChord mods = 0);
  void PressButtons(std::uint16_t buttons);
  // The label of the item that has the focus in the last frame; empty when none has.
  std::string Focused();

  const launcher::RecordedText* FindText(std::string_view text) { return ui.recorder().FindText(text); }
  const launcher::RecordedText* FindTextContaining(std::string_view part) {
    return ui.recorder().FindTextContaining(part);
  }
  const launcher::RecordedButton* FindButton(std::string_view label) { return ui.recorder().FindButton(label); }
  // The text that shows `path` as a content slot draws it: the whole path or, when it is too long
  // for the slot (under a long temporary folder, say), its start and its end around "..." with the
  // file name whole. Null when there is none.
  const launcher::RecordedText* FindShownPath(const std::filesystem::path& path);
  // launcher.ini as the screens last saved it; empty when never saved.
  std::string SavedSettings() const;
  // Starts a build with the harness's steps and waits until it is running or has ended.
  void StartBuild();
  void WaitUntilFinished();

  launcher::AppState& app() { return core.app; }
  launcher::LauncherModel& model() { return core.app.model; }
  launcher::Pipeline& pipeline() { return core.pipeline; }

  TempDir dir;
  HeadlessUi ui;
  launcher::Application core;
  FakeUpdater updater;
  FakeOsActions os;
  std::uint64_t free_bytes = 100'000'000'000;
  std::chrono::steady_clock::time_point now{};
  launcher::ScreenContext context;
  std::filesystem::path settings_file;
  // Where a problem report goes (dir / "Desktop", made by the harness); empty: no desktop folder.
  std::filesystem::path desktop;

 private:
  void Draw();
};

}  // namespace testing_support

#endif
