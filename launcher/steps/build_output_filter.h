// What the compile run's output does: Ninja's progress lines ("[12/480] Building ...") move the
// build step's detail and progress, and only the ones about generating or linking reach the log;
// every other line (warnings, errors, other messages of the tools, and a bracketed count past what
// 64 bits hold, which no build has) is logged as it is.
#ifndef ORVANE_LAUNCHER_STEPS_BUILD_OUTPUT_FILTER_H
#define ORVANE_LAUNCHER_STEPS_BUILD_OUTPUT_FILTER_H

#include "launcher/platform/callbacks.h"
#include "launcher/steps/step_reporter.h"

namespace launcher {

// The line handler of a compile run, reporting on the build step's row. It runs on the tool's
// output reader; the pattern it matches with is compiled once for the process, at the latest
// here, before the run starts.
LogLineFn BuildOutputFilter(StepReporter& report);

}  // namespace launcher

#endif
