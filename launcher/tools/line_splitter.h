// Turns a tool's output, as it arrives in pieces, into lines. CR and LF both end a line, so CR LF,
// a lone CR, a lone LF and runs of them never yield an empty line.
// It runs on the process runner's reader thread, where an exception would end the launcher: a line
// handler that throws loses that one line, and the lines after it are delivered as usual.
#ifndef ORVANE_LAUNCHER_TOOLS_LINE_SPLITTER_H
#define ORVANE_LAUNCHER_TOOLS_LINE_SPLITTER_H

#include <cstddef>
#include <string>

#include "launcher/platform/callbacks.h"

namespace launcher {

class LineSplitter {
 public:
  // Appends bytes and delivers every line they complete.
  void Feed(const char* bytes, std::size_t count, const LogLineFn& on_line);
  // Delivers what is left as a last line without a terminator.
  void Finish(const LogLineFn& on_line);

 private:
  static void Deliver(const LogLineFn& on_line, const std::string& line);

  std::string pending_;
};

}  // namespace launcher

#endif
