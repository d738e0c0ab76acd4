#include <gtest/gtest.h>

#include "launcher/report/system_facts.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

// DXGI lists the adapter the display runs on, with its name and the driver's version.
TEST(SystemFactsGui, DisplayAdaptersAreListedWithTheirDrivers) {
  const testing_support::TempDir dir;
  const SystemFacts facts = ReadSystemFacts(dir.path());
  ASSERT_TRUE(facts.adapters.has_value());
  ASSERT_FALSE(facts.adapters->empty());
  for (const DisplayAdapter& adapter : *facts.adapters) {
    EXPECT_FALSE(adapter.name.empty());
    EXPECT_FALSE(adapter.driver_version.empty()) << adapter.name;
  }
}

}  // namespace
}  // namespace launcher
