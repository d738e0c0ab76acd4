/*
 * Tries the DPI scale first, then steps down by quarters until the window fits.
 */
#include "launcher/model/window_scale.h"

#include <cmath>

namespace launcher {
namespace {

bool Fits(PixelSize window, PixelSize work_area) {
  return window.width <= work_area.width && window.height <= work_area.height;
}

}  // namespace

float FittingScale(float dpi_scale, PixelSize work_area, const std::function<PixelSize(float)>& window_size_at) {
  if (Fits(window_size_at(dpi_scale), work_area)) return dpi_scale;
  // A scale of 2.4 starts at floor(9.6) / 4 = 2.25. One already on a quarter, such as 1.75, starts
  // at itself and is skipped, having been tried above.
  for (float scale = std::floor(dpi_scale * 4) / 4; scale > 1; scale -= 0.25f) {
    if (scale < dpi_scale && Fits(window_size_at(scale), work_area)) return scale;
  }
  return 1.0f;
}

}  // namespace launcher
