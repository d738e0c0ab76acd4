#include "testing/processes.h"

namespace testing_support {

std::wstring TestChildCommand(const std::wstring& arguments) {
  return L"\"" + TestChildPath().wstring() + L"\" " + arguments;
}

}  // namespace testing_support
