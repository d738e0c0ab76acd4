#include "launcher/ui/fonts.h"

#include <system_error>

#include "imgui.h"
#include "launcher/app/app_state.h"

namespace launcher {
namespace {

ImFont* LoadFirst(const std::filesystem::path (&candidates)[2], float size) {
  ImGuiIO& io = ImGui::GetIO();
  ImFontConfig config;
  config.RasterizerMultiply = 1.08f;  // glyphs a little brighter on the dark background
  for (const std::filesystem::path& file : candidates) {
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error)) continue;
    if (ImFont* font = io.Fonts->AddFontFromFileTTF(file.string().c_str(), size, &config)) return font;
  }
  return nullptr;
}

}  // namespace

FontFiles DefaultFontFiles() {
  return FontFiles{
      {"C:\\Windows\\Fonts\\SegUIVar.ttf", "C:\\Windows\\Fonts\\segoeui.ttf"},
      {"C:\\Windows\\Fonts\\seguisb.ttf", "C:\\Windows\\Fonts\\segoeuib.ttf"},
      {"C:\\Windows\\Fonts\\CascadiaMono.ttf", "C:\\Windows\\Fonts\\consola.ttf"},
  };
}

void LoadFonts(AppState& app, const FontFiles& files) {
  const float size = 16.0f * app.scale;
  ImGuiIO& io = ImGui::GetIO();
  app.body_font = LoadFirst(files.body, size);
  if (app.body_font == nullptr) app.body_font = io.Fonts->AddFontDefault();
  app.bold_font = LoadFirst(files.bold, size);
  if (app.bold_font == nullptr) app.bold_font = app.body_font;
  app.mono_font = LoadFirst(files.mono, size);
  if (app.mono_font == nullptr) app.mono_font = app.body_font;
  io.FontDefault = app.body_font;
}

}  // namespace launcher
