// Runs one external tool hidden, hands every line it writes (standard output and standard error
// together) to a line handler, and stops it together with everything it started when asked to.
#ifndef ORVANE_LAUNCHER_TOOLS_PROCESS_H
#define ORVANE_LAUNCHER_TOOLS_PROCESS_H

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "launcher/platform/callbacks.h"

namespace launcher {

// command_line: the whole command line with Windows quoting; the program is its first token.
// working_dir: the child's current folder; empty means ours.
// environment: "NAME=value" entries that make up the child's whole environment; empty inherits.
// on_line: required; called on a reader thread, never after the call has returned.
// cancel: asked every 200 ms on the calling thread; may be empty.
// Returns the child's exit code; -1 when it could not be started or the run was cancelled. Returns
// only when every process holding the child's output has closed it.
int RunProcess(const std::wstring& command_line, const std::filesystem::path& working_dir,
               const std::vector<std::wstring>& environment, const LogLineFn& on_line, const CancelFn& cancel);

// RunProcess as a value, so that a caller can be handed a stand-in.
using RunProcessFn =
    std::function<int(const std::wstring& command_line, const std::filesystem::path& working_dir,
                      const std::vector<std::wstring>& environment, const LogLineFn& on_line, const CancelFn& cancel)>;

}  // namespace launcher

#endif
