// The local date and time now, for the report's file name and its entries' times.
#ifndef ORVANE_LAUNCHER_REPORT_LOCAL_TIME_H
#define ORVANE_LAUNCHER_REPORT_LOCAL_TIME_H

#include <ctime>

namespace launcher {

std::tm LocalTimeNow();

}  // namespace launcher

#endif
