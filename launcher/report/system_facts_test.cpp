#include "launcher/report/system_facts.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace launcher {
namespace {

// This machine's own facts: each reader finds what every system here has.
TEST(SystemFacts, ThisMachineHasAVersionAProcessorMemoryAndFreeSpace) {
  const testing_support::TempDir dir;
  const SystemFacts facts = ReadSystemFacts(dir.path());
  EXPECT_FALSE(facts.system.empty());
  EXPECT_FALSE(facts.processor.empty());
  EXPECT_GT(facts.hardware_threads, 0u);
  EXPECT_GT(facts.memory_bytes, 0u);
  EXPECT_GT(facts.install_free_bytes, 0u);
#ifdef _WIN32
  // The display adapters need a display: system_facts_gui_win32_test.cpp.
  EXPECT_TRUE(facts.system.starts_with("Windows ")) << facts.system;
  EXPECT_TRUE(facts.vc_runtime.has_value());
#else
  EXPECT_FALSE(facts.vc_runtime.has_value());
  EXPECT_FALSE(facts.adapters.has_value());
#endif
}

}  // namespace
}  // namespace launcher
