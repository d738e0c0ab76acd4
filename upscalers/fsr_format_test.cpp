/*
 * Checks the format mapping against a table of plain numbers on both sides, so a wrong constant in
 * the switch is not repeated in the expectation.
 */
#include "upscalers/fsr_format.h"

#include <gtest/gtest.h>

namespace {

TEST(FfxSurfaceFormatTest, MapsVulkanFormatsAndRefusesTheRest) {
  const struct {
    // Kept as int so that values beyond the core formats, such as 1000156000 and 0x7FFFFFFF, can
    // be listed too.
    int vulkan;
    uint32_t ffx;
  } cases[] = {
      {9, 25},
      {10, 39},
      {13, 7},
      {127, 7},
      {16, 26},
      {20, 27},
      {37, 10},
      {38, 11},
      {43, 12},
      {44, 14},
      {50, 15},
      {64, 17},
      {70, 23},
      {124, 23},
      {128, 23},
      {71, 24},
      {74, 22},
      {76, 21},
      {81, 19},
      {82, 20},
      {83, 18},
      {97, 4},
      {98, 8},
      {125, 8},
      {129, 8},
      {100, 28},
      {126, 28},
      {130, 28},
      {103, 6},
      {106, 5},
      {107, 2},
      {109, 3},
      {122, 16},
      {123, 29},
      // Not offered to FSR: unknown.
      {0, 0},
      {1, 0},
      {8, 0},
      {11, 0},
      {96, 0},
      {99, 0},
      {131, 0},
      {1000156000, 0},
      {0x7FFFFFFF, 0},
  };
  for (const auto& c : cases) {
    // The number is printed because a failure inside the loop would not otherwise tell which row
    // it was.
    EXPECT_EQ(upscalers::FfxSurfaceFormat(static_cast<VkFormat>(c.vulkan)), c.ffx) << "VkFormat " << c.vulkan;
  }
}

}  // namespace
