// What every upscaler test starts from: a fresh library state, reset fakes, and a temporary folder
// of its own (TMP and TEMP point at it) with an "Orvane" folder, so the log file can be read.
#ifndef RF2_UPSCALERS_TESTING_UPSCALER_FIXTURE_WIN32_H
#define RF2_UPSCALERS_TESTING_UPSCALER_FIXTURE_WIN32_H

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/temp_dir.h"
#include "upscalers/testing/fake_ffx_loader.h"
#include "upscalers/testing/fake_vulkan.h"
#include "upscalers/testing/ngx_recording_fake.h"
#include "upscalers/upscaler.h"

namespace upscalers_testing {

// The folder of the running test program.
std::filesystem::path ProgramFolder();

// Points TMP and TEMP at a folder for the life of the object.
class ScopedTempFolder {
 public:
  explicit ScopedTempFolder(const std::filesystem::path& folder);
  ~ScopedTempFolder();
  ScopedTempFolder(const ScopedTempFolder&) = delete;
  ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;

 private:
  std::wstring old_tmp_;
  std::wstring old_temp_;
};

class UpscalerTest : public ::testing::Test {
 protected:
  UpscalerTest();

  // The fake loader's record, reset for this test.
  FakeFfxRecord& Ffx() { return *ffx_; }
  // What the library appended to its log file in this test, with Windows line ends as "\n".
  std::string LogText() const;
  std::filesystem::path LogFolder() const { return temp_ / "Orvane"; }

  upscalers::UpscalerState state_;
  Rf2UpscaleDevice device_ = FakeDevice();
  std::wstring fake_loader_path_;

 private:
  testing_support::TempDir temp_;
  ScopedTempFolder scoped_temp_;
  FakeFfxRecord* ffx_ = nullptr;
};

}  // namespace upscalers_testing

#endif
