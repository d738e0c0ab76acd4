#include "launcher/screens/main_window.h"

#include "imgui.h"
#include "launcher/app/app_state.h"
#include "launcher/app/screen_routing.h"
#include "launcher/pipeline/pipeline.h"
#include "launcher/screens/placeholder_screen.h"
#include "launcher/screens/sidebar.h"
#include "launcher/update/self_updater.h"

namespace launcher {
namespace {

// No title bar, resize, move, scrollbar, wheel scrolling, collapse or saved settings, and never
// brought to the front: the window is the whole client area.
constexpr ImGuiWindowFlags kMainWindowFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                              ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar |
                                              ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoCollapse |
                                              ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
static_assert(kMainWindowFlags == 0x213F);

void DrawRoutedScreen(AppState& app, Pipeline& pipeline, ImVec2 origin, ImVec2 size) {
  const ScreenRoute route = RouteScreen(app.ui, app.model, pipeline.running.load(), pipeline.finished.load());
  switch (route.screen) {
    case Screen::Build: {
      const BuildScreenView view =
          route.preview_view ? MakePreviewView(pipeline.CopySteps(), app.ui.preview) : MakeBuildScreenView(pipeline);
      DrawBuildPlaceholder(view, origin, size);
      break;
    }
    case Screen::Wizard:
      DrawPlaceholderScreen("Setup wizard", origin, size);
      break;
    case Screen::Home:
      DrawPlaceholderScreen("Home", origin, size);
      break;
  }
}

}  // namespace

void DrawMainWindow(AppState& app, Pipeline& pipeline, SelfUpdater& updater) {
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(viewport->WorkPos);
  ImGui::SetNextWindowSize(viewport->WorkSize);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::Begin("Orvane", nullptr, kMainWindowFlags);
  ImGui::PopStyleVar();

  DrawSidebar(app, updater);
  const float sidebar = kSidebarWidth * app.ui.scale;
  const ImVec2 origin(viewport->WorkPos.x + sidebar, viewport->WorkPos.y);
  const ImVec2 size(viewport->WorkSize.x - sidebar, viewport->WorkSize.y);
  DrawRoutedScreen(app, pipeline, origin, size);

  ImGui::End();
}

}  // namespace launcher
