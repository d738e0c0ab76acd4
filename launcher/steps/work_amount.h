// How much of a step's current piece of work is done, in the unit it is counted in: the bytes of
// a download, or the compile's steps. The build screen turns its rate into the time left.
#ifndef ORVANE_LAUNCHER_STEPS_WORK_AMOUNT_H
#define ORVANE_LAUNCHER_STEPS_WORK_AMOUNT_H

#include <cstdint>

namespace launcher {

enum class WorkUnit { None, Bytes, CompileSteps };

struct WorkAmount {
  WorkUnit unit = WorkUnit::None;  // None: nothing is counted
  std::uint64_t done = 0;
  std::uint64_t total = 0;

  bool operator==(const WorkAmount&) const = default;
};

}  // namespace launcher

#endif
