// The one partial answer a continued download takes: "Content-Range: bytes FROM-(TOTAL-1)/TOTAL",
// with a Content-Length (when given) of the bytes that range holds.
#ifndef ORVANE_LAUNCHER_TOOLS_CONTENT_RANGE_H
#define ORVANE_LAUNCHER_TOOLS_CONTENT_RANGE_H

#include <cstdint>

#include "launcher/tools/http_get.h"

namespace launcher {

bool RangeIsTheRest(const HttpHead& head, std::uint64_t from, std::uint64_t total);

}  // namespace launcher

#endif
