// The Microsoft runtime check of the install step under Wine, with the system folder a folder of
// the test's that holds the runtime libraries or not. Downloads come from the loopback server
// (a thread of the test, hence "Concurrent"); the signature is the real check or a fake, and the
// elevated start a fake: no test runs an installer.
#include <windows.h>
#include <wintrust.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "launcher/platform/code_signature.h"
#include "launcher/platform/unique_handle_win32.h"
#include "launcher/settings/folders.h"
#include "launcher/steps/all_steps.h"
#include "launcher/steps/vc_runtime.h"
#include "launcher/tools/download.h"
#include "testing/http_server.h"
#include "testing/install_step_fixture.h"
#include "testing/processes.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::ReadFile;
using testing_support::WriteFile;

constexpr char kInstalling[] = "Installing the Microsoft Visual C++ runtime...";

class VcRuntimeConcurrent : public testing_support::InstallStepTest {
 protected:
  VcRuntimeConcurrent() : installer_(install_ / "build-tools" / "downloads" / "vc_redist.x64.exe") {}

  // The loopback server's installer, fetched for real, and the runtime missing.
  StepServices Services(const fs::path& served_installer) {
    server_.Serve("/vs/17/release/vc_redist.x64.exe", served_installer);
    StepServices services = fake_.Services();
    services.vc_runtime_url = Address();
    services.download = [](const std::string& url, const fs::path& dest, const ProgressFn& progress,
                           const CancelFn& cancel,
                           std::string& error) { return DownloadFile(url, dest, progress, cancel, error); };
    fs::remove(fake_.system_folder / "vcruntime140_1.dll");
    return services;
  }
  std::string Address() const { return server_.Url("/vs/17/release/vc_redist.x64.exe"); }
  std::string NotSignedText() const {
    return "The downloaded Microsoft Visual C++ runtime installer is not signed by Microsoft, so Orvane did not run "
           "it. Install it from " +
           Address() + " and press Build again.";
  }

  bool Ensure(const StepServices& services) { return EnsureVcRuntime(request_, pipeline_, services); }

  testing_support::HttpServer server_;
  const fs::path installer_;
};

TEST_F(VcRuntimeConcurrent, BothLibrariesPresentReturnsAtOnce) {
  pipeline_.SetDetail(kInstallStep, "before", 0.5f);
  EXPECT_TRUE(Ensure(fake_.Services()));
  EXPECT_EQ(Row().detail, "before");
  EXPECT_THAT(fake_.Calls().downloads, IsEmpty());
  EXPECT_THAT(fake_.Calls().elevated, IsEmpty());
  EXPECT_THAT(Log(), IsEmpty());
}

// Each library alone is reason enough; an installer an earlier build left is fetched again.
TEST_F(VcRuntimeConcurrent, AMissingLibraryDownloadsAFreshInstallerAndRunsItElevated) {
  WriteFile(temp_ / "served.exe", "installer, fresh from Microsoft");
  for (const char* missing : {"vcruntime140_1.dll", "msvcp140.dll"}) {
    SCOPED_TRACE(missing);
    StepServices services = Services(temp_ / "served.exe");
    testing_support::WriteVcRuntimeFiles(fake_.system_folder);
    fs::remove(fake_.system_folder / missing);
    WriteFile(installer_, "installer of an earlier build");
    const int before = server_.Requests("/vs/17/release/vc_redist.x64.exe");
    ASSERT_TRUE(Ensure(services)) << Row().detail;
    EXPECT_EQ(server_.Requests("/vs/17/release/vc_redist.x64.exe"), before + 1);
    EXPECT_EQ(ReadFile(installer_), "installer, fresh from Microsoft");
    EXPECT_EQ(Row().detail, kInstalling);
  }
  const testing_support::ServiceCalls calls = fake_.Calls();
  EXPECT_THAT(calls.signature_checks, ElementsAre(installer_, installer_));
  EXPECT_THAT(calls.elevated, ElementsAre(installer_, installer_));
  EXPECT_THAT(calls.elevated_parameters, Contains(L"/install /passive /norestart"));
  EXPECT_THAT(Log(), ElementsAre("Microsoft Visual C++ runtime installed", "Microsoft Visual C++ runtime installed"));
}

// Checked for real: an unsigned program (Wine answers TRUST_E_NOSIGNATURE for it) and one signed by
// someone else (a chain Wine trusts; its signer is not Microsoft).
TEST_F(VcRuntimeConcurrent, AnInstallerMicrosoftDidNotSignIsDeletedAndNotRun) {
  const fs::path unsigned_program = testing_support::TestChildPath();
  const fs::path other_signer = ExeFolder() / "signed-programs" / "other_signer.exe";
  ASSERT_EQ(ReadCodeSignature(unsigned_program).trust_status, static_cast<std::int32_t>(TRUST_E_NOSIGNATURE));
  for (const fs::path& served : {unsigned_program, other_signer}) {
    SCOPED_TRACE(served.filename().string());
    StepServices services = Services(served);
    services.signed_by_microsoft = SignedByMicrosoft;
    EXPECT_FALSE(Ensure(services));
    EXPECT_EQ(Row().state, StepState::Failed);
    EXPECT_EQ(Row().detail, NotSignedText());
    EXPECT_FALSE(fs::exists(installer_));
  }
  EXPECT_THAT(fake_.Calls().elevated, IsEmpty());
}

// From before the signature check until the elevated run has ended, nothing can open the installer
// to write or delete it (a sharing violation, error 32), so the program that runs is the one that
// was checked; once the run has ended, it can.
TEST_F(VcRuntimeConcurrent, TheInstallerCannotBeSwappedFromItsCheckUntilItHasRun) {
  WriteFile(temp_ / "served.exe", "installer");
  StepServices services = Services(temp_ / "served.exe");
  std::vector<DWORD> errors;
  const auto try_to_swap = [&] {
    for (const DWORD access : {static_cast<DWORD>(GENERIC_WRITE), static_cast<DWORD>(DELETE)}) {
      const UniqueFileHandle file(CreateFileW(installer_.c_str(), access,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
      errors.push_back(file ? ERROR_SUCCESS : GetLastError());
    }
  };
  services.signed_by_microsoft = [&](const fs::path&) {
    try_to_swap();
    return true;
  };
  services.run_elevated = [&](const fs::path&, const std::wstring&) {
    try_to_swap();
    return true;
  };
  ASSERT_TRUE(Ensure(services)) << Row().detail;
  try_to_swap();
  const DWORD held = ERROR_SHARING_VIOLATION;
  EXPECT_THAT(errors, ElementsAre(held, held, held, held, ERROR_SUCCESS, ERROR_SUCCESS));
}

TEST_F(VcRuntimeConcurrent, ADeclinedElevationFailsTheInstallBeforeItsRecord) {
  WriteFile(temp_ / "served.exe", "installer");
  WriteFile(out_ / "rf2.exe", "game");
  fake_.elevated_start_succeeds = false;
  EXPECT_FALSE(InstallStep(request_, pipeline_, Services(temp_ / "served.exe")));
  EXPECT_EQ(Row().state, StepState::Failed);
  EXPECT_EQ(Row().detail, "The Microsoft Visual C++ runtime is needed to run the game. Install it from " + Address() +
                              " and press Build again.");
  EXPECT_FALSE(fs::exists(install_ / "Orvane-install.ini"));
  EXPECT_TRUE(fs::exists(install_ / "rf2.exe"));
}

TEST_F(VcRuntimeConcurrent, AFailedDownloadSaysWhy) {
  StepServices services = Services(temp_ / "not-there.exe");  // the server answers 404
  EXPECT_FALSE(Ensure(services));
  EXPECT_EQ(Row().detail,
            "Downloading the Microsoft Visual C++ runtime failed: Download failed (HTTP 404): " + Address());
  EXPECT_THAT(fake_.Calls().signature_checks, IsEmpty());
}

}  // namespace
}  // namespace launcher
