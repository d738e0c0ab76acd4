// The whole window: driven with a keyboard alone and with a controller alone, each screen opens
// with the focus on its main action, and a player gets from the first start to a running build,
// and from the home screen to Play, with the keys of one device; and an idle frame asks the system
// for nothing.
#include "launcher/screens/main_window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "launcher/model/app_state.h"
#include "launcher/settings/folders.h"
#include "launcher/ui/gamepad.h"
#include "testing/fixture_game.h"
#include "testing/screens/screen_harness.h"

namespace launcher {
namespace {

using testing_support::ScreenHarness;

enum class Device { Keyboard, Controller };

// What a player does, whatever the device. Settle is no key: the frames until every added file
// is classified, as they pass while the player waits.
enum class Input { Up, Down, Left, Right, Select, Back, OtherColumn, Settle };

void Send(ScreenHarness& h, Device device, Input input) {
  struct Keys {
    ImGuiKey key;
    ImGuiKeyChord mods;
    std::uint16_t buttons;
  };
  static const Keys kKeys[] = {
      {ImGuiKey_UpArrow, 0, kPadUp},
      {ImGuiKey_DownArrow, 0, kPadDown},
      {ImGuiKey_LeftArrow, 0, kPadLeft},
      {ImGuiKey_RightArrow, 0, kPadRight},
      {ImGuiKey_Enter, 0, kPadA},
      {ImGuiKey_Escape, 0, kPadB},
      {ImGuiKey_Tab, ImGuiMod_Ctrl, kPadRightShoulder},
  };
  if (input == Input::Settle) {
    for (int i = 0; i < 5000 && !h.model().pending.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      h.Frame();
    }
    ASSERT_TRUE(h.model().pending.empty()) << "a classification did not finish";
    h.Frame();
    h.Frame();
    return;
  }
  const Keys& keys = kKeys[static_cast<int>(input)];
  if (device == Device::Keyboard) {
    h.PressKey(keys.key, keys.mods);
  } else {
    h.PressButtons(keys.buttons);
  }
}

// A first build's steps: each notes that it ran; the first fails when `fail` is set, and runs
// until cancelled when `hold` is.
struct Steps {
  std::atomic<int> runs{0};
  std::atomic<bool> fail{false};
  std::atomic<bool> hold{false};

  StepTable Table() {
    StepTable steps = testing_support::StepsThatSucceed();
    steps[kToolchainStep] = [this](Pipeline& p, const BuildRequest&) {
      ++runs;
      p.SetRunning(kToolchainStep);
      while (hold.load() && !p.IsCancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (fail.load() || p.IsCancelled()) {
        p.Fail(kToolchainStep, "Download failed (no connection?): http://127.0.0.1:1/tool.zip");
        return false;
      }
      p.SetState(kToolchainStep, StepState::Done);
      return true;
    };
    return steps;
  }
};

// The fixture game, its title update and a folder of two DLC packs, which the pickers answer
// with in this order.
struct PlayerFiles {
  explicit PlayerFiles(ScreenHarness& h) {
    const std::filesystem::path files = h.dir / "files";
    std::filesystem::create_directories(files / "dlc");
    testing_support::WriteFixtureDiscImage(files / "rf2.iso", 64 << 10);
    testing_support::WriteFile(files / "TU_3K7W2PX_000000G000000.00000000000G4", testing_support::FixtureTitleUpdate());
    testing_support::WriteFile(files / "dlc" / "mission", testing_support::FixtureDlc(0));
    testing_support::WriteFile(files / "dlc" / "costume", testing_support::FixtureDlc(3));
    h.context.services.digests = testing_support::FixtureDigests();
    h.os.picks = {{files / "rf2.iso"}, {files / "TU_3K7W2PX_000000G000000.00000000000G4"}, {files / "dlc"}};
  }
};

struct Window {
  Window() : h(1.0f, steps.Table()) {}
  Steps steps;
  ScreenHarness h;
};

void Installed(Window& w) {
  w.h.model().installed_version = "1.1.0";
  w.h.model().game_files_complete = true;
}

void FailedBuild(Window& w) {
  w.steps.fail = true;
  w.h.StartBuild();
  w.h.WaitUntilFinished();
}

void RunningBuild(Window& w) {
  w.steps.hold = true;
  w.h.StartBuild();
}

struct Walk {
  const char* name;
  std::function<void(Window&)> setup;
  std::vector<Input> inputs;
  std::function<void(Window&)> expect;  // the action the inputs must have taken
};

using I = Input;

const Walk kWalks[] = {
    {"first start through the four steps to Build Ravenfall II",
     [](Window& w) { static_cast<void>(PlayerFiles(w.h)); },
     {I::Select, I::Settle, I::Select,                // the game picked, then Next
      I::Select, I::Settle, I::Select,                // the title update picked, then Next
      I::Up, I::Up, I::Select, I::Settle, I::Select,  // back past Back to the DLC folder's button, Next
      I::Select, I::Select},                          // the licence ticked, Build Ravenfall II
     [](Window& w) {
       ASSERT_TRUE(w.h.pipeline().running.load() || w.h.pipeline().finished.load()) << "no build started";
       w.h.WaitUntilFinished();
       EXPECT_EQ(w.steps.runs.load(), 1);
       const BuildRequest& request = w.h.pipeline().LastRequest();
       EXPECT_EQ(request.game.path.filename(), "rf2.iso");
       EXPECT_TRUE(request.title_update.ok);
       EXPECT_EQ(request.dlc.size(), 2u);
       EXPECT_NE(w.h.SavedSettings().find("license=1"), std::string::npos);
     }},
    {"Cancel during a build",
     RunningBuild,
     {I::Select},
     [](Window& w) { EXPECT_TRUE(w.h.pipeline().cancel_requested.load()); }},
    {"Back never cancels a build",
     RunningBuild,
     {I::Back, I::Down, I::Back},
     [](Window& w) {
       EXPECT_FALSE(w.h.pipeline().cancel_requested.load());
       w.h.pipeline().cancel_requested = true;
     }},
    {"Build again after a failure",
     FailedBuild,
     {I::Select},
     [](Window& w) {
       w.h.WaitUntilFinished();
       EXPECT_EQ(w.steps.runs.load(), 2);
     }},
    {"Back after a failure returns to the wizard",
     FailedBuild,
     {I::Back},
     [](Window& w) {
       EXPECT_FALSE(w.h.pipeline().finished.load());
       EXPECT_NE(w.h.FindText("Add your copy of Ravenfall II"), nullptr);
     }},
    {"Back on a wizard step goes to the one before",
     [](Window& w) { w.h.app().ui.wizard_step = 2; },
     {I::Back, I::Back},
     [](Window& w) { EXPECT_EQ(w.h.app().ui.wizard_step, 0); }},
    {"Play on the home screen",
     Installed,
     {I::Select},
     [](Window& w) {
       ASSERT_EQ(w.h.os.calls.size(), 1u);
       EXPECT_EQ(w.h.os.calls[0], "start " + (w.h.model().settings.install / "rf2.exe").string());
     }},
    {"the other column: the sidebar's first link, Check now",
     Installed,
     {I::OtherColumn, I::Select},
     [](Window& w) {
       EXPECT_EQ(w.h.updater.checks_started, 1);
       EXPECT_TRUE(w.h.os.calls.empty());
     }},
    {"through the sidebar's links to Help & project page",
     Installed,
     {I::OtherColumn, I::Down, I::Right, I::Select},
     [](Window& w) {
       ASSERT_EQ(w.h.os.calls.size(), 1u);
       EXPECT_EQ(w.h.os.calls[0].rfind("address ", 0), 0u) << w.h.os.calls[0];
       EXPECT_NE(w.h.os.calls[0].find("/Velmaran/Orvane"), std::string::npos);
       EXPECT_EQ(w.h.os.calls[0].find("issues"), std::string::npos);
     }},
};

class WalkWith : public ::testing::TestWithParam<Device> {};

TEST_P(WalkWith, TheInputsTakeTheScreensAction) {
  for (const Walk& walk : kWalks) {
    SCOPED_TRACE(walk.name);
    Window w;
    walk.setup(w);
    w.h.Frame();
    w.h.Frame();
    for (Input input : walk.inputs) {
      Send(w.h, GetParam(), input);
      if (::testing::Test::HasFatalFailure()) return;
    }
    walk.expect(w);
  }
}

INSTANTIATE_TEST_SUITE_P(KeyboardAndController, WalkWith, ::testing::Values(Device::Keyboard, Device::Controller),
                         [](const ::testing::TestParamInfo<Device>& info) {
                           return info.param == Device::Keyboard ? "Keyboard" : "Controller";
                         });

// Where the focus is when a screen opens, and where it goes when the main action changes.
TEST(MainWindowFocus, EachScreenOpensOnItsMainAction) {
  struct Case {
    const char* screen;
    std::function<void(Window&)> setup;
    const char* focused;
  };
  const Case cases[] = {
      {"first start", [](Window&) {}, "Browse for file..."},
      {"install step, licence not accepted", [](Window& w) { w.h.app().ui.wizard_step = 3; }, "##license"},
      {"home", Installed, "Play"},
      {"home, game built by an older launcher",
       [](Window& w) {
         Installed(w);
         w.h.model().installed_version = "1.0";
         w.h.model().settings.license = true;
       },
       "Update the game"},
      {"home, game built by an older launcher but its files incomplete",
       [](Window& w) {
         Installed(w);
         w.h.model().installed_version = "1.0";
         w.h.model().game_files_complete = false;  // "Update the game" cannot be pressed
       },
       "Play anyway"},
      {"home, rf2.exe taken away",
       [](Window& w) {
         Installed(w);
         w.h.model().game_exe_missing = true;  // Play cannot be pressed; Rebuild puts it back
         w.h.model().settings.license = true;
       },
       "Rebuild"},
      {"build running", RunningBuild, "Cancel"},
      {"build failed", FailedBuild, "Build again"},
      {"build succeeded",
       [](Window& w) {
         w.h.StartBuild();
         w.h.WaitUntilFinished();
       },
       "Play"},
  };
  for (const Case& c : cases) {
    Window w;
    c.setup(w);
    w.h.Frame();
    w.h.Frame();
    EXPECT_EQ(w.h.Focused(), c.focused) << c.screen;
    w.h.pipeline().cancel_requested = true;
  }
}

TEST(MainWindowFocus, NextTakesTheFocusOnceTheGameIsAccepted) {
  {
    Window w;
    static_cast<void>(PlayerFiles(w.h));
    w.h.Frame();
    w.h.PressKey(ImGuiKey_Space);  // Space presses as Enter does
    EXPECT_EQ(w.h.os.calls, std::vector<std::string>{"pick file"});
    Send(w.h, Device::Keyboard, Input::Settle);
    EXPECT_EQ(w.h.Focused(), "Next");
  }
  // A refused file leaves the focus on the slot's button, to pick another.
  Window w;
  w.h.os.picks = {{w.h.dir / "holiday.jpg"}};
  testing_support::WriteFile(w.h.dir / "holiday.jpg", "not a game");
  w.h.Frame();
  w.h.PressKey(ImGuiKey_Enter);
  Send(w.h, Device::Keyboard, Input::Settle);
  EXPECT_EQ(w.h.Focused(), "Browse for file...");
}

// The frame loop makes the screens' context once, as the harness does, and draws every frame with
// it. Made anew, its services would ask the system for the user's folders and the launcher's own
// path again in every frame of an idle launcher.
TEST(MainWindow, IdleFramesAskTheSystemForNoFolder) {
  const std::uint64_t before_services = FolderLookupCount();
  const ScreenServices made_again;
  EXPECT_GE(FolderLookupCount() - before_services, 3u) << "what the frames must not do";

  ScreenHarness h;
  const std::uint64_t before = FolderLookupCount();
  // Every screen as a player finds it: the wizard's steps, the home screen, the build screen's views.
  for (int preview = 0; preview <= 9; ++preview) {
    h.app().ui.preview = preview;
    for (int frame = 0; frame < 3; ++frame) h.Frame();
  }
  h.app().ui.preview = -1;
  h.Frame();
  EXPECT_EQ(FolderLookupCount(), before);
}

}  // namespace
}  // namespace launcher
