// How tests tell the stand-in programs (testing/standins) what to do. The format, where a stand-in
// looks for its control file, and the keys are in testing/standins/common/control.h and in each
// stand-in's source.
#ifndef ORVANE_TESTING_STANDIN_CONTROL_H
#define ORVANE_TESTING_STANDIN_CONTROL_H

#include <filesystem>
#include <map>
#include <string>

#include "testing/scoped_environment.h"

namespace testing_support {

// For as long as it lives, names its control file in ORVANE_STANDIN_CONTROL, so every program
// this process starts (and what those start with the inherited environment) finds it.
class StandinControl {
 public:
  // Starts with an empty control file at `file`.
  explicit StandinControl(const std::filesystem::path& file);

  // Sets a key and rewrites the file.
  void Set(const std::string& key, const std::string& value);
  void SetPath(const std::string& key, const std::filesystem::path& value);
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::map<std::string, std::string> values_;
  ScopedEnvironmentVariable variable_;
};

// Writes the control file beside a stand-in program, for one that runs with a closed environment
// (cmake.exe under the build environment). Paths go in as UTF-8 text (launcher::PathToUtf8). Use
// it on a copy the test owns (an unpacked tools folder, say): the programs in <build>/standins
// serve every test running at the same time.
void WriteControlBeside(const std::filesystem::path& program, const std::map<std::string, std::string>& values);

// A stand-in told to wait for `go_file` says so by writing go_file + ".waiting" with its process
// id. Waits up to a minute for that and returns the id, or 0 when it did not come.
long WaitUntilStandinWaits(const std::filesystem::path& go_file);
// Lets a waiting stand-in go on.
void LetStandinGoOn(const std::filesystem::path& go_file);

}  // namespace testing_support

#endif
