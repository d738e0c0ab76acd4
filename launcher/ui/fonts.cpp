/*
 * Turns pairs of candidate files into three usable font pointers. LoadFonts needs a current ImGui
 * context and must settle the body font first, as the bold and mono fonts fall back to it.
 */
#include "launcher/ui/fonts.h"

#include <system_error>

#include "imgui.h"

namespace launcher {
namespace {

// Null when neither candidate loads. An empty path is skipped, and a failing existence check
// counts as a missing file instead of throwing.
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

// The pairs fill FontFiles by position, so their order must match its members: body, bold, mono.
FontFiles DefaultFontFiles() {
  return FontFiles{
      {"C:\\Windows\\Fonts\\SegUIVar.ttf", "C:\\Windows\\Fonts\\segoeui.ttf"},
      {"C:\\Windows\\Fonts\\seguisb.ttf", "C:\\Windows\\Fonts\\segoeuib.ttf"},
      {"C:\\Windows\\Fonts\\CascadiaMono.ttf", "C:\\Windows\\Fonts\\consola.ttf"},
  };
}

UiFonts LoadFonts(float scale, const FontFiles& files) {
  const float size = 16.0f * scale;
  ImGuiIO& io = ImGui::GetIO();
  UiFonts fonts;
  fonts.body = LoadFirst(files.body, size);
  if (fonts.body == nullptr) fonts.body = io.Fonts->AddFontDefault();
  fonts.bold = LoadFirst(files.bold, size);
  if (fonts.bold == nullptr) fonts.bold = fonts.body;
  fonts.mono = LoadFirst(files.mono, size);
  if (fonts.mono == nullptr) fonts.mono = fonts.body;
  io.FontDefault = fonts.body;
  return fonts;
}

}  // namespace launcher
