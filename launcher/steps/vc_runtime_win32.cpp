#include <string>
#include <system_error>

#include "launcher/settings/folders.h"
#include "launcher/steps/step_services.h"
#include "launcher/steps/vc_runtime.h"

namespace launcher {
namespace {

constexpr wchar_t kInstallerParameters[] = L"/install /passive /norestart";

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
  if (!services.download(
          address, installer, [](std::uint64_t, std::uint64_t) {}, CancelOf(report), error)) {
    report.Fail(kInstallStep, "Downloading the Microsoft Visual C++ runtime failed: " + error);
    return false;
  }
  // It is about to run with administrator rights: only as Microsoft made it.
  if (!services.signed_by_microsoft(installer)) {
    std::error_code ignored;
    std::filesystem::remove(installer, ignored);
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
