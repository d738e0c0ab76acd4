// The POSIX runner's middleman between the launcher and a tool. A tool's tree does not stay in
// one process group (Ninja gives every compile job a group of its own), and a parent-death signal
// reaches only the launcher's direct child, so neither a group kill nor that signal alone ends
// everything a tool started. The supervisor is that direct child: it becomes the subreaper of
// the tool's tree (orphans of the tree are handed to it, not to init), starts the tool, passes
// on its exit code, and when it is told to stop (SIGTERM, sent by a cancel and by the kernel when
// the launcher dies) it kills every process below it until none is left.
//
// It runs in the child of fork() and never calls exec itself, so everything here is made of
// async-signal-safe calls only: no allocation, no locks, no C++ library.
#ifndef ORVANE_LAUNCHER_TOOLS_PROCESS_SUPERVISOR_POSIX_H
#define ORVANE_LAUNCHER_TOOLS_PROCESS_SUPERVISOR_POSIX_H

#include <sys/types.h>

namespace launcher {

struct ToolLaunch {
  pid_t launcher;      // the process that forked us; when it is gone we end at once
  int output;          // the tool's standard output and error
  int report;          // where an errno goes when the tool cannot be started
  char* const* argv;   // the tool's arguments (argv[0] searched on PATH)
  char* const* envp;   // its environment
  const char* folder;  // its working folder, or null for ours
};

// Becomes the supervisor of one tool and ends the process with the tool's exit code (128 + the
// signal when a signal ended it), or 127 when the tool could not be started.
[[noreturn]] void SuperviseTool(const ToolLaunch& launch);

}  // namespace launcher

#endif
