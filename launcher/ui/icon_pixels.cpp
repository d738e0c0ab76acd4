/*
 * Resizes by area averaging. Each new pixel maps back to a rectangle of the source, Overlap weighs
 * the source pixels in it by row and by column, and the weighted sums are divided by the covered
 * area.
 */
#include "launcher/ui/icon_pixels.h"

#include <algorithm>
#include <cmath>

namespace launcher {
namespace {

// How much of source pixel `i` lies inside [start, end), in source pixels.
double Overlap(int i, double start, double end) {
  // Source pixel 1 against [0, 1.5) gives min(1.5, 2) - max(0, 1) = 0.5; the outer max turns a
  // miss into 0 instead of a negative weight.
  return std::max(0.0, std::min(end, i + 1.0) - std::max(start, static_cast<double>(i)));
}

}  // namespace

int IconTextureSize(float scale) { return static_cast<int>(84 * scale); }

std::vector<std::uint8_t> ResizeRgba(const std::vector<std::uint8_t>& pixels, int from, int to) {
  if (from <= 0 || to <= 0 || pixels.size() != static_cast<std::size_t>(from) * from * 4) return {};
  std::vector<std::uint8_t> out(static_cast<std::size_t>(to) * to * 4);
  const double step = static_cast<double>(from) / to;  // source pixels per new pixel
  for (int y = 0; y < to; ++y) {
    const double y0 = y * step, y1 = (y + 1) * step;
    for (int x = 0; x < to; ++x) {
      const double x0 = x * step, x1 = (x + 1) * step;
      double sum[4] = {0, 0, 0, 0};  // alpha-weighted colour, and alpha
      double area = 0;
      // The ceil takes in a last row that is only partly covered; the min with `from` keeps a
      // rounded-up y1 from reading past the image.
      for (int sy = static_cast<int>(y0); sy < std::min(from, static_cast<int>(std::ceil(y1))); ++sy) {
        const double wy = Overlap(sy, y0, y1);
        for (int sx = static_cast<int>(x0); sx < std::min(from, static_cast<int>(std::ceil(x1))); ++sx) {
          const double w = wy * Overlap(sx, x0, x1);
          const std::uint8_t* p = &pixels[(static_cast<std::size_t>(sy) * from + sx) * 4];
          const double alpha = p[3] / 255.0;
          for (int c = 0; c < 3; ++c) sum[c] += w * alpha * p[c];
          sum[3] += w * p[3];
          area += w;
        }
      }
      std::uint8_t* q = &out[(static_cast<std::size_t>(y) * to + x) * 4];
      const double alpha = sum[3] / area;
      for (int c = 0; c < 3; ++c) {
        // Undoes the alpha weighting. Two opaque red pixels and two transparent ones give 510 / 4
        // = 127.5 for both red and alpha; 127.5 / 0.5 restores red 255, and alpha rounds to 128.
        // Zero alpha would divide by zero, so it yields black.
        q[c] = alpha > 0 ? static_cast<std::uint8_t>(std::lround(std::min(255.0, sum[c] / area / (alpha / 255.0)))) : 0;
      }
      q[3] = static_cast<std::uint8_t>(std::lround(alpha));
    }
  }
  return out;
}

}  // namespace launcher
