#include <string>
#include <system_error>

#include "launcher/platform/file_calls_win32.h"
#include "launcher/platform/remove_path.h"
#include "launcher/settings/folders.h"
#include "launcher/steps/step_services.h"
#include "launcher/steps/vc_runtime.h"

namespace launcher {
namespace {

constexpr wchar_t kInstallerParameters[] = L"/install /passive /norestart";

// The installer as it is at the path, held so that nothing can write, rename or delete it (no
// write or delete sharing) while its signature is checked and until it has run: what is checked
// is what runs, whatever else can write the install folder. Reading and running stay allowed. A
// link at the path is opened as the link (FILE_FLAG_OPEN_REPARSE_POINT) and refused, since what
// it leads to could change under the same name.
UniqueFileHandle HoldInstaller(const std::filesystem::path& installer) {
  UniqueFileHandle held = CreateFileAt(installer, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
  BY_HANDLE_FILE_INFORMATION info = {};
  if (!held || !GetFileInformationByHandle(held.Get(), &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    return UniqueFileHandle();
  }
  return held;
}

}  // namespace

bool VcRuntimePresent(const std::filesystem::path& system) {
  std::error_code error;
  return !system.empty() && std::filesystem::exists(system / "msvcp140.dll", error) &&
         std::filesystem::exists(system / "vcruntime140_1.dll", error);
}

bool EnsureVcRuntime(const BuildRequest& request, StepReporter& report, const StepServices& services) {
  if (VcRuntimePresent(services.system_folder())) return true;
  report.SetDetail(kInstallStep, "Installing the Microsoft Visual C++ runtime...", -1.0f);
  const std::string& address = services.vc_runtime_url;
  const std::filesystem::path installer = ToolsFolder(request.install_dir) / "downloads" / "vc_redist.x64.exe";
  std::string error;
  // A fresh download every time: the installer is checked by its signature, not a pinned digest.
  if (!services.download(
          address, installer, [](std::uint64_t, std::uint64_t) {}, CancelOf(report), {}, error)) {
    report.Fail(kInstallStep, "Downloading the Microsoft Visual C++ runtime failed: " + error);
    return false;
  }
  // It is about to run with administrator rights: only as Microsoft made it.
  UniqueFileHandle held = HoldInstaller(installer);
  if (!held || !services.signed_by_microsoft(installer)) {
    held.Reset();  // let go of it to delete it
    std::error_code ignored;
    RemovePath(installer, ignored);
    report.Fail(kInstallStep,
                "The downloaded Microsoft Visual C++ runtime installer is not signed by Microsoft, so Orvane did not "
                "run it. Install it from " +
                    address + " and press Build again.");
    return false;
  }
  if (!services.run_elevated(installer, kInstallerParameters)) {
    report.Fail(kInstallStep, "The Microsoft Visual C++ runtime is needed to run the game. Install it from " + address +
                                  " and press Build again.");
    return false;
  }
  report.Log("Microsoft Visual C++ runtime installed");
  return true;
}

}  // namespace launcher
