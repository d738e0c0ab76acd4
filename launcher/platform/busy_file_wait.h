// A file another program holds for a moment. Right after Orvane writes a file, an antivirus
// scanner (Microsoft Defender and others), the search indexer or a backup or cloud-sync client
// often opens it to look at it, and while it does Windows refuses to rename, replace or delete
// that file or the folder it is in (ERROR_SHARING_VIOLATION, or ERROR_ACCESS_DENIED on a file that
// is neither read-only nor missing). Every Win32 call that changes a path waits such a moment out
// (file_calls_win32.h): it tries again after 10 ms, then after twice as long each time, at most
// 500 ms a wait, and gives up once its waits add up to the budget, 10 s unless a test sets another.
// POSIX systems let a rename or a removal through whoever has the file open, so nothing waits there.
#ifndef ORVANE_LAUNCHER_PLATFORM_BUSY_FILE_WAIT_H
#define ORVANE_LAUNCHER_PLATFORM_BUSY_FILE_WAIT_H

#include <chrono>
#include <optional>

namespace launcher {

inline constexpr std::chrono::milliseconds kBusyFileFirstWait{10};
inline constexpr std::chrono::milliseconds kBusyFileLongestWait{500};
inline constexpr std::chrono::milliseconds kBusyFileBudget{10000};

// The budget each call gets from now on, in the whole process: kBusyFileBudget until a test sets
// a shorter one.
void SetBusyFileBudget(std::chrono::milliseconds budget);
std::chrono::milliseconds BusyFileBudget();

// The waits of one call, in order, until they add up to its budget (the last one is cut short
// to fit).
class BusyFileWaits {
 public:
  explicit BusyFileWaits(std::chrono::milliseconds budget = BusyFileBudget()) : left_(budget) {}

  // The next wait; none once the budget is spent.
  std::optional<std::chrono::milliseconds> Next();

 private:
  std::chrono::milliseconds next_ = kBusyFileFirstWait;
  std::chrono::milliseconds left_;
};

}  // namespace launcher

#endif
