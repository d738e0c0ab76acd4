// A classification as one JSON object, for orvane-cli classify and for scripts that read it.
#ifndef ORVANE_LAUNCHER_CONTENT_ROUTED_JSON_H
#define ORVANE_LAUNCHER_CONTENT_ROUTED_JSON_H

#include <string>

#include "launcher/content/records.h"

namespace launcher {

// {"item":VERDICT,"scanned":BOOL,"scan":{"folder":PATH,"dlc":[VERDICT x4],"notes":[TEXT...]}}
// with VERDICT {"kind","ok","message","path","source","dlc_slot"}; kind and source by name.
std::string RoutedToJson(const Routed& routed);

}  // namespace launcher

#endif
