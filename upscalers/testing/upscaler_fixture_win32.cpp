/*
 * Gives each test its own temporary folder, cleared fakes and a state that points at the fake
 * FidelityFX loader. The environment is redirected and the log folder made before a test body
 * runs, and the old variables come back when the fixture is destroyed.
 */
#include "upscalers/testing/upscaler_fixture_win32.h"

#include <vector>

namespace upscalers_testing {
namespace {

std::wstring GetVariable(const wchar_t* name) {
  // Room for the longest value Windows allows, 32767 characters and the terminator. An unset
  // variable gives length 0 and so an empty string.
  std::vector<wchar_t> buffer(32768);
  const DWORD length = GetEnvironmentVariableW(name, buffer.data(), static_cast<DWORD>(buffer.size()));
  return std::wstring(buffer.data(), length);
}

}  // namespace

std::filesystem::path ProgramFolder() {
  std::vector<wchar_t> buffer(32768);
  const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  return std::filesystem::path(std::wstring(buffer.data(), length)).parent_path();
}

ScopedTempFolder::ScopedTempFolder(const std::filesystem::path& folder)
    : old_tmp_(GetVariable(L"TMP")), old_temp_(GetVariable(L"TEMP")) {
  SetEnvironmentVariableW(L"TMP", folder.c_str());
  SetEnvironmentVariableW(L"TEMP", folder.c_str());
}

ScopedTempFolder::~ScopedTempFolder() {
  // Passing null deletes the variable, so one that was unset before does not stay behind as an
  // empty one.
  SetEnvironmentVariableW(L"TMP", old_tmp_.empty() ? nullptr : old_tmp_.c_str());
  SetEnvironmentVariableW(L"TEMP", old_temp_.empty() ? nullptr : old_temp_.c_str());
}

// Members are built in declaration order, so the folder exists before the variables point at it,
// and they are restored before it is destroyed.
UpscalerTest::UpscalerTest() : scoped_temp_(temp_.path()) {
  std::filesystem::create_directory(LogFolder());
  ResetNgx();
  ResetVulkan();

  fake_loader_path_ = (ProgramFolder() / L"fake_ffx" / L"amd_fidelityfx_loader_vk.dll").wstring();
  // Borrows the string's buffer, so the path must not be changed while the state uses it.
  state_.fsr_loader_name = fake_loader_path_.c_str();
  // Loaded here as well so its record can be reset; the library's own load then finds it loaded.
  HMODULE loader = LoadLibraryW(fake_loader_path_.c_str());
  if (loader == nullptr) {
    ADD_FAILURE() << "the fake FidelityFX loader is missing beside the tests";
    // Keeps Ffx() usable, so the test reports the missing loader instead of dereferencing null.
    static FakeFfxRecord unused;
    ffx_ = &unused;
    return;
  }
  const auto state = reinterpret_cast<PfnFakeFfxState>(reinterpret_cast<void*>(GetProcAddress(loader, "FakeFfxState")));
  ffx_ = state();
  *ffx_ = FakeFfxRecord{};
}

std::string UpscalerTest::LogText() const {
  std::string text = testing_support::ReadFile(LogFolder() / "rf2_upscalers.log");
  std::string out;
  for (char c : text) {
    if (c != '\r') out += c;
  }
  return out;
}

}  // namespace upscalers_testing
