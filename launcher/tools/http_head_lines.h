// An answer's status line and headers, read line by line as both HTTP stacks hand them over, and
// the HttpHead made of them.
#ifndef ORVANE_LAUNCHER_TOOLS_HTTP_HEAD_LINES_H
#define ORVANE_LAUNCHER_TOOLS_HTTP_HEAD_LINES_H

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "launcher/tools/http_get.h"

namespace launcher {

class HeadLines {
 public:
  // One line without its line end. A status line ("HTTP/1.1 200 OK") starts a new answer. True
  // for the empty line that ends the headers.
  bool Add(std::string_view line);
  // Every line of a block such as "HTTP/1.1 200 OK\r\nETag: x\r\n\r\n"; true when it ended.
  bool AddBlock(std::string_view block);

  unsigned long status() const { return status_; }
  // The first header of this name (in any letter case), without the spaces around it; empty when
  // there is none.
  std::string Value(std::string_view name) const;
  HttpHead Head(const std::string& url) const;

 private:
  unsigned long status_ = 0;
  std::vector<std::pair<std::string, std::string>> headers_;
};

// Where a redirect's Location leads from `base`: an absolute address as it is, "//host/x" on
// base's scheme, "/x" on base's scheme, host and port, anything else beside base's last "/".
std::string ResolvedLocation(const std::string& base, const std::string& location);

}  // namespace launcher

#endif
