/*
 * Reads the system clock and breaks it into local calendar fields.
 */
#include <time.h>

#include "launcher/report/local_time.h"

namespace launcher {

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_s(&local, &now);
  return local;
}

}  // namespace launcher
