// Figures more than one screen shows or lays out by, so that they cannot drift apart.
#ifndef ORVANE_LAUNCHER_SCREENS_SCREEN_METRICS_H
#define ORVANE_LAUNCHER_SCREENS_SCREEN_METRICS_H

namespace launcher {

// The home and build screens' left and right margins in the content area, at 96 DPI.
inline constexpr float kScreenMargin = 56;

// The free space a first build needs, in units of 10^9 bytes: the sidebar lists it and the
// wizard's install step compares the drive's free space with it.
inline constexpr int kFreeSpaceNeededGb = 22;

}  // namespace launcher

#endif
