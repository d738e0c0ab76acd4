// The digests are the SHA-256 of the archives published at these addresses, as pinned by public
// package-manager manifests that name exactly these addresses. Our test machines cannot reach the
// archives, so this file is what a pre-release check compares against the published files: keep
// every address and digest here and nowhere else.
#include "launcher/tools/tool_table.h"

#include <system_error>

namespace launcher {
namespace {

constexpr const char* kGitHub = "https://github.com";

}  // namespace

ToolTable BuiltInToolTable() {
  const std::string host = kGitHub;
  ToolTable table;
  table.llvm = {"LLVM 19.1.5 (compiler)",
                host +
                    "/llvm/llvm-project/releases/download/llvmorg-19.1.5/"
                    "clang%2Bllvm-19.1.5-x86_64-pc-windows-msvc.tar.xz",
                "467D1A73CA938F47734AF3BAAC2E78C5E730285469096EE088BB5C9590CABD70",
                "clang+llvm-19.1.5-x86_64-pc-windows-msvc"};
  table.xz = {"xz 5.8.4 (unpacks LLVM on older Windows)",
              host + "/tukaani-project/xz/releases/download/v5.8.4/xz-5.8.4-windows.zip",
              "F31AF7638391ECF286D48BC8555CE6E131691A1C52A9E44303BCE57069E9DE56", "xz"};
  table.cmake = {"CMake 4.4.5", host + "/Kitware/CMake/releases/download/v4.4.5/cmake-4.4.5-windows-x86_64.zip",
                 "326C826486D46A23CF9D5A1C9EE3A567D427BDD02C4A34071937A2A675CFF004", "cmake-4.4.5-windows-x86_64"};
  table.ninja = {"Ninja 1.13.2", host + "/ninja-build/ninja/releases/download/v1.13.2/ninja-win.zip",
                 "07FC8261B42B20E71D1720B39068C2E14FFCEE6396B76FB7A795FB460B78DC65", "ninja"};
  table.xwin = {"xwin 0.10.0 (fetches Microsoft's C++ build libraries)",
                host + "/Jake-Shadle/xwin/releases/download/0.10.0/xwin-0.10.0-x86_64-pc-windows-msvc.tar.gz",
                "96E83665EF5C1406AABD0BE603A8D08E67E604F36FDA630B6807EE948A614E26",
                "xwin-0.10.0-x86_64-pc-windows-msvc"};
  return table;
}

std::filesystem::path SystemTarPath() {
#ifdef _WIN32
  return L"C:\\Windows\\System32\\tar.exe";
#else
  return "/usr/bin/bsdtar";
#endif
}

bool SystemTarExists(const std::filesystem::path& tar) {
  std::error_code error;
  return std::filesystem::exists(tar, error);
}

std::string ArchiveFileName(const ToolArchive& tool) {
  const std::size_t slash = tool.url.rfind('/');
  return slash == std::string::npos ? tool.url : tool.url.substr(slash + 1);
}

}  // namespace launcher
