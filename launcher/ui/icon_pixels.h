// The icon's pixels for the sidebar's texture: one square RGBA image resized to another size by
// averaging the area each new pixel covers, so that a large image drawn small stays smooth.
#ifndef ORVANE_LAUNCHER_UI_ICON_PIXELS_H
#define ORVANE_LAUNCHER_UI_ICON_PIXELS_H

#include <cstdint>
#include <vector>

namespace launcher {

// The sidebar draws the icon 84 x 84 at 96 DPI; its texture has as many pixels as it shows.
int IconTextureSize(float scale);

// `pixels` holds from x from RGBA pixels, 8 bits each, rows top down; the result holds to x to.
// Colours are averaged weighted by their alpha, so that transparent pixels lend no colour to the
// edges. Empty when a size is not positive or `pixels` is not from x from x 4 bytes.
std::vector<std::uint8_t> ResizeRgba(const std::vector<std::uint8_t>& pixels, int from, int to);

}  // namespace launcher

#endif
