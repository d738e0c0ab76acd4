// BuildOutputFilter: which compile lines move the step's detail and which reach the log. The
// concurrent test calls it from several output readers at once, as parallel tool runs would.
#include "launcher/steps/build_output_filter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "launcher/pipeline/pipeline.h"

namespace launcher {
namespace {

struct FilterCase {
  const char* line;
  const char* detail;  // the row's detail afterwards; the one before stays when null
  float progress;
  bool logged;
};

TEST(BuildOutputFilter, ProgressLinesMoveTheDetailAndOnlySomeAreLogged) {
  const FilterCase cases[] = {
      {"[12/480] Building CXX object CMakeFiles/rf2.dir/generated/default/xex_chunk_0001.cpp.obj",
       "Compiling: step 12 of 480", 0.025f, false},
      {"[480/480] Linking CXX executable rf2.exe", "Compiling: step 480 of 480", 1.0f, true},
      {"[3/7] Generating the shaders", "Compiling: step 3 of 7", 3.0f / 7.0f, true},
      {"[0003/0010] Building", "Compiling: step 3 of 10", 0.3f, false},
      {"src/game_options.cpp:12:5: warning: unused variable 'x' [-Wunused-variable]", nullptr, 0, true},
      {" [1/2] Linking, but not at the start of the line", nullptr, 0, true},
      {"[1/x] Linking", nullptr, 0, true},
      // Counts up to the largest 64 bits hold are counts; one past it, in either place, is none.
      {"[18446744073709551615/18446744073709551615] Building",
       "Compiling: step 18446744073709551615 of 18446744073709551615", 1.0f, false},
      {"[18446744073709551616/480] Linking", nullptr, 0, true},
      {"[12/99999999999999999999] Linking", nullptr, 0, true},
      {"ninja: no work to do.", nullptr, 0, true},
      {"", nullptr, 0, true},
  };
  for (const FilterCase& c : cases) {
    Pipeline pipeline{StepTable{}};
    pipeline.SetDetail(kBuildStep, "before", -1.0f);
    BuildOutputFilter(pipeline)(c.line);
    const StepStatus row = pipeline.CopySteps()[kBuildStep];
    EXPECT_EQ(row.detail, c.detail != nullptr ? c.detail : "before") << c.line;
    EXPECT_FLOAT_EQ(row.progress, c.detail != nullptr ? c.progress : -1.0f) << c.line;
    // The steps counted, which the build screen's time left is computed from.
    EXPECT_EQ(row.work.unit, c.detail != nullptr ? WorkUnit::CompileSteps : WorkUnit::None) << c.line;
    EXPECT_EQ(pipeline.CopyLogTail(10), c.logged ? std::vector<std::string>{c.line} : std::vector<std::string>{})
        << c.line;
  }
}

TEST(BuildOutputFilterConcurrent, ReadersOnSeveralThreadsShareThePattern) {
  Pipeline pipeline{StepTable{}};
  std::vector<std::thread> readers;
  for (int reader = 0; reader < 4; ++reader) {
    readers.emplace_back([&pipeline, reader] {
      const LogLineFn filter = BuildOutputFilter(pipeline);
      for (int i = 1; i <= 200; ++i) {
        filter("[" + std::to_string(i) + "/200] Building CXX object " + std::to_string(reader));
        if (i % 50 == 0) filter("[" + std::to_string(i) + "/200] Linking part " + std::to_string(reader));
      }
    });
  }
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(pipeline.CopyLogTail(1000).size(), 16u);  // four links of each reader
  EXPECT_EQ(pipeline.CopySteps()[kBuildStep].detail.rfind("Compiling: step ", 0), 0u);
}

}  // namespace
}  // namespace launcher
