// The Windows facts: the version from RtlGetVersion (GetVersionEx answers what the manifest
// claims, not what runs), the edition and update level and the processor's name from the
// registry, each display adapter from DXGI, and the runtime from the system folder.
#include <windows.h>
#include <dxgi.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "launcher/platform/com_ptr_win32.h"
#include "launcher/platform/system_folder.h"
#include "launcher/platform/utf8.h"
#include "launcher/report/system_facts.h"
#include "launcher/steps/vc_runtime.h"

namespace launcher {
namespace {

constexpr wchar_t kVersionKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr wchar_t kProcessorKey[] = L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";

// Names from the registry and drivers are only read: a lone surrogate becomes U+FFFD.
std::string Utf8(const wchar_t* text) {
  const std::wstring_view wide(text);
  return Utf16ToUtf8(std::u16string(wide.begin(), wide.end()), LoneSurrogate::Replace);
}

// A text value under HKEY_LOCAL_MACHINE, without the spaces some vendors pad it with; empty when
// it is missing.
std::string RegistryText(const wchar_t* key, const wchar_t* name) {
  wchar_t value[256] = {};
  DWORD size = sizeof(value) - sizeof(wchar_t);
  if (RegGetValueW(HKEY_LOCAL_MACHINE, key, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) return {};
  std::string text = Utf8(value);
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

bool RegistryNumber(const wchar_t* key, const wchar_t* name, DWORD& number) {
  DWORD size = sizeof(number);
  return RegGetValueW(HKEY_LOCAL_MACHINE, key, name, RRF_RT_REG_DWORD, nullptr, &number, &size) == ERROR_SUCCESS;
}

// "Windows 10.0 build 19045.3803 (Windows 10 Pro 22H2)": the build number and update level
// tell Windows 11 (build 22000 and later) apart, whose registry still names itself Windows 10.
std::string WindowsVersion() {
  using RtlGetVersionFunction = LONG(WINAPI*)(RTL_OSVERSIONINFOW*);
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const auto get_version =
      ntdll == nullptr
          ? nullptr
          : reinterpret_cast<RtlGetVersionFunction>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
  RTL_OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof(version);
  if (get_version == nullptr || get_version(&version) != 0) return {};
  char text[96];
  std::snprintf(text, sizeof(text), "Windows %lu.%lu build %lu", version.dwMajorVersion, version.dwMinorVersion,
                version.dwBuildNumber);
  std::string result = text;
  DWORD update = 0;
  if (RegistryNumber(kVersionKey, L"UBR", update)) result += "." + std::to_string(update);
  std::string edition = RegistryText(kVersionKey, L"ProductName");
  std::string release = RegistryText(kVersionKey, L"DisplayVersion");
  if (release.empty()) release = RegistryText(kVersionKey, L"ReleaseId");
  if (!release.empty()) edition += (edition.empty() ? "" : " ") + release;
  if (!edition.empty()) result += " (" + edition + ")";
  return result;
}

// The user-mode driver's version, which DXGI gives through the interface check it keeps for that
// purpose: four 16-bit parts, as Device Manager shows them.
std::string DriverVersion(IDXGIAdapter1* adapter) {
  LARGE_INTEGER version{};
  if (FAILED(adapter->CheckInterfaceSupport(__uuidof(IDXGIDevice), &version))) return {};
  char text[48];
  std::snprintf(text, sizeof(text), "%u.%u.%u.%u", HIWORD(version.HighPart), LOWORD(version.HighPart),
                HIWORD(version.LowPart), LOWORD(version.LowPart));
  return text;
}

std::optional<std::vector<DisplayAdapter>> DisplayAdapters() {
  ComPtr<IDXGIFactory1> factory;
  if (FAILED(CreateDXGIFactory1(__uuidof(IDXGIFactory1), reinterpret_cast<void**>(factory.Put())))) {
    return std::nullopt;
  }
  std::vector<DisplayAdapter> adapters;
  for (UINT i = 0;; ++i) {
    ComPtr<IDXGIAdapter1> adapter;
    if (FAILED(factory->EnumAdapters1(i, adapter.Put()))) break;  // DXGI_ERROR_NOT_FOUND after the last
    DXGI_ADAPTER_DESC1 description{};
    if (FAILED(adapter->GetDesc1(&description))) continue;
    description.Description[std::size(description.Description) - 1] = L'\0';
    adapters.push_back({Utf8(description.Description), DriverVersion(adapter.Get())});
  }
  return adapters;
}

}  // namespace

void ReadPlatformFacts(SystemFacts& facts) {
  facts.system = WindowsVersion();
  facts.processor = RegistryText(kProcessorKey, L"ProcessorNameString");
  const DWORD threads = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
  if (threads != 0) facts.hardware_threads = threads;  // every processor group, not only ours
  facts.adapters = DisplayAdapters();
  facts.vc_runtime = VcRuntimePresent(SystemFolder());
}

}  // namespace launcher
