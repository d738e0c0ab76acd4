#include "launcher/platform/system_message_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace launcher {
namespace {

// Windows ends its texts with a line end, which would break the sentence it is put into.
TEST(SystemMessage, IsTheSystemsTextWithoutItsLineEndOrANumberWhereThereIsNone) {
  const std::string known = SystemMessage(ERROR_FILE_NOT_FOUND);
  ASSERT_FALSE(known.empty());
  EXPECT_NE(known.rfind("error ", 0), 0u) << known;
  EXPECT_EQ(known.find_first_of("\r\n"), std::string::npos) << known;
  EXPECT_NE(known.back(), ' ');
  EXPECT_EQ(SystemMessage(0x2000FFFFu), "error 536936447");  // a customer-defined code: no text
}

}  // namespace
}  // namespace launcher
