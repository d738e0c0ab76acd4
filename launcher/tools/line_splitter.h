// Turns a tool's output, as it arrives in pieces, into lines. CR and LF both end a line, so CR LF,
// a lone CR, a lone LF and runs of them never yield an empty line.
#ifndef ORVANE_LAUNCHER_TOOLS_LINE_SPLITTER_H
#define ORVANE_LAUNCHER_TOOLS_LINE_SPLITTER_H

#include <cstddef>
#include <string>

#include "launcher/tools/callbacks.h"

namespace launcher {

class LineSplitter {
 public:
  // Appends bytes and delivers every line they complete.
  void Feed(const char* bytes, std::size_t count, const LogLineFn& on_line);
  // Delivers what is left as a last line without a terminator.
  void Finish(const LogLineFn& on_line);

 private:
  std::string pending_;
};

}  // namespace launcher

#endif
