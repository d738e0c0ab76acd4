#include <gtest/gtest.h>

#include <stdexcept>

#include "launcher/content/classify.h"

namespace launcher {
namespace {

// The exception's text is not lost: it goes to the debug log, which is standard error here.
TEST(ClassifyPosix, TheExceptionTextGoesToTheDebugLog) {
  ::testing::internal::CaptureStderr();
  GuardClassification("game.iso", []() -> Routed { throw std::runtime_error("std::bad_alloc deep inside"); });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "orvane: checking game.iso failed: std::bad_alloc deep inside\n");
}

}  // namespace
}  // namespace launcher
