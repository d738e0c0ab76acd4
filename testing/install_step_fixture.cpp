/*
 * Prepares the folders, fake services and pipeline that an install step runs against, and records
 * the details its row reports.
 */
#include "testing/install_step_fixture.h"

#include "launcher/steps/all_steps.h"

namespace testing_support {

void WriteVcRuntimeFiles(const std::filesystem::path& folder) {
  WriteFile(folder / "msvcp140.dll", "runtime");
  WriteFile(folder / "vcruntime140_1.dll", "runtime");
}

void DetailRecorder::RowChanged(std::size_t index, const launcher::StepStatus& row) {
  if (index != row_) return;
  // Taken because rows may be reported on one thread while a test reads on another. A detail equal
  // to the last one kept is skipped: "a", "a", "b", "a" is stored as "a", "b", "a".
  std::lock_guard<std::mutex> guard(lock_);
  if (details_.empty() || details_.back() != row.detail) details_.push_back(row.detail);
}

std::vector<std::string> DetailRecorder::Details() const {
  std::lock_guard<std::mutex> guard(lock_);
  return details_;
}

InstallStepTest::InstallStepTest()
    : install_(temp_ / "install"), out_(install_ / "build" / "out"), details_(launcher::kInstallStep) {
  request_.install_dir = install_;
  request_.payload_dir = temp_ / "payload";
  std::filesystem::create_directories(out_);
  fake_.system_folder = temp_ / "system32";
  WriteVcRuntimeFiles(fake_.system_folder);
  pipeline_.SetObserver(&details_);
}

// `details_` is declared after `pipeline_` and so destroyed first; detaching it keeps the pipeline
// from pointing at a dead observer.
InstallStepTest::~InstallStepTest() { pipeline_.SetObserver(nullptr); }

bool InstallStepTest::RunStep(const launcher::StepServices& services) {
  return launcher::InstallStep(request_, pipeline_, services);
}

launcher::StepStatus InstallStepTest::Row() const { return pipeline_.CopySteps()[launcher::kInstallStep]; }

}  // namespace testing_support
