// What a test tells the stand-in programs (xwin.exe, tar.exe, cmake.exe) to do.
//
// A stand-in is started by the code under test, often inside a program the test started, so the
// test's word has to survive being handed on. It is a small UTF-8 text file of key=value lines
// (blank lines and lines starting with # are skipped), found
//   1. through the environment variable ORVANE_STANDIN_CONTROL, which every program started with
//      the inherited environment passes on (xwin.exe and tar.exe are), or else
//   2. as "orvane-standin.txt" beside the stand-in's own executable, for programs that get a
//      closed environment (cmake.exe sees only the build environment).
// No file means no word: every stand-in then does its job. The keys are listed in each stand-in's
// source; a key's value may be a comma-separated list where that stand-in says so.
#ifndef ORVANE_TESTING_STANDINS_COMMON_CONTROL_H
#define ORVANE_TESTING_STANDINS_COMMON_CONTROL_H

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace standin {

inline constexpr char kControlVariable[] = "ORVANE_STANDIN_CONTROL";
inline constexpr char kControlFileName[] = "orvane-standin.txt";
// Written beside a go-file by a stand-in that waits for it: its process id and a line end.
inline constexpr char kWaitingSuffix[] = ".waiting";

class Control {
 public:
  // The control file of this program, read once.
  static Control Load();
  // Parses control text (the format above); `file` is where it came from.
  Control(std::filesystem::path file, std::string_view text);

  // The value of a key; empty when the key is not set.
  std::string Value(std::string_view key) const;
  // A key's value as a path (UTF-8 in the file); empty when not set or not valid UTF-8.
  std::filesystem::path PathValue(std::string_view key) const;
  // True when the key's comma-separated list holds `item`.
  bool ListHas(std::string_view key, std::string_view item) const;
  // Where the control file is (or would be).
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::map<std::string, std::string, std::less<>> values_;
};

// For a stand-in told to wait: writes go_file + ".waiting" holding our process id, then checks
// every 50 ms until go_file exists. It gives up after five minutes, so a test that died never
// leaves it behind for good; false then. Nothing happens (true) when go_file is empty.
bool WaitForGoFile(const std::filesystem::path& go_file);

}  // namespace standin

#endif
