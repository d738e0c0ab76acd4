/*
 * Draws one frame of the launcher: a borderless window over the work area, with the sidebar on the
 * left and the routed screen on the right. The screen is chosen anew in each frame from the UI
 * state, the model and the pipeline's two flags, so no current screen is kept here. The look is
 * set before anything is measured, and the sidebar's navigation column closes before the main one
 * opens.
 */
#include "launcher/screens/main_window.h"

#include "imgui.h"
#include "launcher/model/app_state.h"
#include "launcher/model/screen_routing.h"
#include "launcher/pipeline/pipeline.h"
#include "launcher/screens/build_screen.h"
#include "launcher/screens/home_screen.h"
#include "launcher/screens/screen_context.h"
#include "launcher/screens/screen_metrics.h"
#include "launcher/screens/setup_wizard.h"
#include "launcher/screens/sidebar.h"
#include "launcher/screens/updater_view.h"
#include "launcher/ui/controller_hints.h"
#include "launcher/ui/look.h"
#include "launcher/ui/navigation.h"
#include "launcher/version.h"

namespace launcher {
namespace {

// No title bar, resize, move, scrollbar, wheel scrolling, collapse or saved settings, and never
// brought to the front: the window is the whole client area.
constexpr ImGuiWindowFlags kMainWindowFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                              ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar |
                                              ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoCollapse |
                                              ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
// The first six flags make 0x3F, NoSavedSettings adds 0x100 and NoBringToFrontOnFocus 0x2000; an
// ImGui that renumbers them stops the build here.
static_assert(kMainWindowFlags == 0x213F);

void DrawRoutedScreen(ScreenContext& context, const UpdaterView& updater, ImVec2 origin, ImVec2 size) {
  AppState& app = context.app;
  Pipeline& pipeline = context.pipeline;
  const ScreenRoute route = RouteScreen(app.ui, app.model, pipeline.running.load(), pipeline.finished.load());
  switch (route.screen) {
    case Screen::Build: {
      // One clock reading serves the whole frame, so the pace is observed and asked for its line
      // at the same instant.
      const auto now = context.services.now();
      if (route.preview_view) {
        const BuildScreenView view = MakePreviewView(pipeline.CopySteps(), app.ui.preview);
        DrawBuildScreen(context, view, PreviewTimeLine(view, now), origin, size);
      } else {
        const BuildScreenView view = MakeBuildScreenView(pipeline);
        app.ui.build_pace.Observe(view.running, view.steps, now);
        DrawBuildScreen(context, view, app.ui.build_pace.Line(now), origin, size);
      }
      break;
    }
    case Screen::Wizard:
      DrawSetupWizard(context, origin, size);
      break;
    case Screen::Home:
      DrawHomeScreen(context, updater, origin, size);
      break;
  }
}

// --ui-preview=4 with nothing installed shows the home screen of a made-up, complete install of this
// launcher's version, as the build previews make up a build: the real state would read "Orvane  is
// installed" with no version at all.
void MakeUpPreviewInstall(AppState& app) {
  // A real installed version is left alone. The made-up one goes into the model itself, so later
  // frames return here.
  if (app.ui.preview != 4 || !app.model.installed_version.empty()) return;
  app.model.installed_version = LauncherVersion;
  app.model.game_files_complete = true;
}

}  // namespace

void DrawMainWindow(ScreenContext& context) {
  SetLook(Look{context.app.ui.fonts, context.app.ui.scale});
  MakeUpPreviewInstall(context.app);
  // Taken once, so the sidebar and the home screen show the same updater state within a frame.
  const UpdaterView updater = context.updater.View();
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(viewport->WorkPos);
  ImGui::SetNextWindowSize(viewport->WorkSize);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::Begin("Orvane", nullptr, kMainWindowFlags);
  // Begin has already read the zero padding; popping it now keeps it from windows opened inside,
  // such as tooltips.
  ImGui::PopStyleVar();

  {
    NavigationFrame navigation(context.app.ui.navigation);
    {
      NavColumn column(NavColumnId::Sidebar);
      DrawSidebar(context, updater);
    }
    // With a sidebar of 330 pixels, a work area 1000 wide starting at x = 0 leaves the screen 670,
    // from x = 330.
    const float sidebar = Px(kSidebarWidth);
    const ImVec2 origin(viewport->WorkPos.x + sidebar, viewport->WorkPos.y);
    const ImVec2 size(viewport->WorkSize.x - sidebar, viewport->WorkSize.y);
    NavColumn column(NavColumnId::Main);
    DrawRoutedScreen(context, updater, origin, size);
    DrawControllerHints(origin.x + Px(kScreenMargin), origin.y + size.y);
  }
  // ImGui wants End after every Begin, whatever Begin returned, so its result is not looked at.
  ImGui::End();
}

}  // namespace launcher
