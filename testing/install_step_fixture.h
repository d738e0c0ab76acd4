// What the install step's tests share: an install folder whose build folder holds the compile's
// outputs, a system folder with the Microsoft runtime in it (so that the runtime check passes at
// once on Windows), a pipeline as the reporter and a record of the details its row showed.
#ifndef ORVANE_TESTING_INSTALL_STEP_FIXTURE_H
#define ORVANE_TESTING_INSTALL_STEP_FIXTURE_H

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "launcher/pipeline/pipeline.h"
#include "launcher/steps/build_request.h"
#include "testing/fake_step_services.h"
#include "testing/temp_dir.h"

namespace testing_support {

// msvcp140.dll and vcruntime140_1.dll, as small files in `folder`.
void WriteVcRuntimeFiles(const std::filesystem::path& folder);

// Every change of one row's detail, in order, as the build screen would have shown them.
class DetailRecorder final : public launcher::PipelineObserver {
 public:
  explicit DetailRecorder(std::size_t row) : row_(row) {}
  void RowChanged(std::size_t index, const launcher::StepStatus& row) override;
  void LineLogged(const std::string&) override {}
  std::vector<std::string> Details() const;

 private:
  const std::size_t row_;
  mutable std::mutex lock_;
  std::vector<std::string> details_;
};

class InstallStepTest : public ::testing::Test {
 protected:
  InstallStepTest();
  ~InstallStepTest() override;

  // The step with these services, this test's pipeline as its reporter.
  bool RunStep(const launcher::StepServices& services);
  launcher::StepStatus Row() const;
  std::vector<std::string> Log() const { return pipeline_.CopyLogTail(1000); }
  std::vector<std::string> Details() const { return details_.Details(); }

  TempDir temp_;
  launcher::BuildRequest request_;
  std::filesystem::path install_;
  std::filesystem::path out_;                           // install/build/out
  FakeStepServices fake_;                               // its system folder holds the runtime
  launcher::Pipeline pipeline_{launcher::StepTable{}};  // never starts a run
  DetailRecorder details_;
};

}  // namespace testing_support

#endif
