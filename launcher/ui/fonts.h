#ifndef ORVANE_LAUNCHER_UI_FONTS_H
#define ORVANE_LAUNCHER_UI_FONTS_H

#include <filesystem>

struct ImFont;

namespace launcher {

// The three UI fonts; a font that could not be loaded is another of them (see LoadFonts).
struct UiFonts {
  ImFont* body = nullptr;
  ImFont* bold = nullptr;
  ImFont* mono = nullptr;
};

// Where the three fonts are looked for: the first file of each pair that exists and loads wins.
struct FontFiles {
  std::filesystem::path body[2];
  std::filesystem::path bold[2];
  std::filesystem::path mono[2];
};

// The Windows fonts the launcher is designed with.
FontFiles DefaultFontFiles();

// Loads body, bold and mono fonts into the UI library's atlas at 16 x scale and makes the body
// font the default. Missing body files give the library's built-in font; a missing bold or mono
// font is the body font.
UiFonts LoadFonts(float scale, const FontFiles& files);

}  // namespace launcher

#endif
