#include "launcher/screens/main_window.h"

#include <gtest/gtest.h>

#include "launcher/settings/folders.h"
#include "testing/screens/screen_harness.h"

namespace launcher {
namespace {

using testing_support::ScreenHarness;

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
