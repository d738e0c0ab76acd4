// Sets one variable of this process's environment, which every program it starts from then on
// inherits, and puts back what was there when it goes. Defined in scoped_environment_posix.cpp
// and scoped_environment_win32.cpp.
#ifndef ORVANE_TESTING_SCOPED_ENVIRONMENT_H
#define ORVANE_TESTING_SCOPED_ENVIRONMENT_H

#include <optional>
#include <string>

namespace testing_support {

class ScopedEnvironmentVariable {
 public:
  // name and value in UTF-8.
  ScopedEnvironmentVariable(std::string name, const std::string& value);
  ~ScopedEnvironmentVariable();
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_value_;
};

}  // namespace testing_support

#endif
