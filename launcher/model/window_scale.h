// The scale the launcher's window is drawn at. It is the monitor's DPI scale, unless the window
// would then not fit the monitor's work area (175 % on a 1920 x 1080 laptop screen makes it
// 1820 x 1190): then the largest multiple of 0.25, at least 1, at which it fits.
#ifndef ORVANE_LAUNCHER_MODEL_WINDOW_SCALE_H
#define ORVANE_LAUNCHER_MODEL_WINDOW_SCALE_H

#include <functional>

namespace launcher {

struct PixelSize {
  long width = 0;
  long height = 0;
};

// `window_size_at` gives the whole window's size (frame included) at a scale.
float FittingScale(float dpi_scale, PixelSize work_area, const std::function<PixelSize(float)>& window_size_at);

}  // namespace launcher

#endif
