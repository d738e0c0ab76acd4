#include "launcher/tools/line_splitter.h"

namespace launcher {

void LineSplitter::Deliver(const LogLineFn& on_line, const std::string& line) {
  try {
    on_line(line);
  } catch (...) {  // the line is lost; the tool must go on being read, or it blocks on a full pipe
  }
}

void LineSplitter::Feed(const char* bytes, std::size_t count, const LogLineFn& on_line) {
  pending_.append(bytes, count);
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = pending_.find_first_of("\r\n", start);
    if (end == std::string::npos) break;
    if (end > start) Deliver(on_line, pending_.substr(start, end - start));
    start = end + 1;
  }
  pending_.erase(0, start);
}

void LineSplitter::Finish(const LogLineFn& on_line) {
  if (!pending_.empty()) Deliver(on_line, pending_);
  pending_.clear();
}

}  // namespace launcher
