// The callbacks long work is given: progress, output lines and the question whether to stop.
#ifndef ORVANE_LAUNCHER_PLATFORM_CALLBACKS_H
#define ORVANE_LAUNCHER_PLATFORM_CALLBACKS_H

#include <cstdint>
#include <functional>
#include <string>

namespace launcher {

// Bytes or items done out of total; total is 0 when it is not known.
using ProgressFn = std::function<void(std::uint64_t done, std::uint64_t total)>;
// One line of a tool's output, without its line end, as the tool wrote it.
using LogLineFn = std::function<void(const std::string& line)>;
// True when the work must stop. An empty function never cancels.
using CancelFn = std::function<bool()>;

// Asks a possibly empty cancel function.
inline bool Cancelled(const CancelFn& cancel) { return cancel && cancel(); }

}  // namespace launcher

#endif
