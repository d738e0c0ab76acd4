#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "launcher/settings/folders.h"
#include "launcher/version.h"

namespace launcher {
namespace {

// The manifest Orvane.exe carries as resource 1, read from the built program beside the tests.
std::string EmbeddedManifest(const std::filesystem::path& exe) {
  const HMODULE module =
      LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) return std::string();
  std::string text;
  if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
    const HGLOBAL loaded = LoadResource(module, found);
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes != nullptr) text.assign(static_cast<const char*>(bytes), SizeofResource(module, found));
  }
  FreeLibrary(module);
  return text;
}

// Windows reads the program's version from its manifest; it is made from the same project version
// as LauncherVersion, with the fourth part 0.
TEST(LauncherVersion, ManifestOfTheBuiltLauncherCarriesTheSameVersion) {
  const std::string manifest = EmbeddedManifest(ExeFolder() / "Orvane.exe");
  ASSERT_NE(manifest.find("<assemblyIdentity"), std::string::npos) << "no manifest in Orvane.exe";
  const std::string identity = "name=\"Orvane.Launcher\" version=\"" + std::string(LauncherVersion) + ".0\"";
  EXPECT_NE(manifest.find(identity), std::string::npos) << manifest;
  EXPECT_EQ(manifest.find('@'), std::string::npos) << "a variable was left unreplaced:\n" << manifest;
}

// Where the system has long paths switched on, only a program that says so in its manifest gets
// them from every Win32 call (the launcher's own file calls use extended-length paths anyway).
TEST(LauncherManifest, DeclaresLongPathAwareness) {
  const std::string manifest = EmbeddedManifest(ExeFolder() / "Orvane.exe");
  ASSERT_NE(manifest.find("<assemblyIdentity"), std::string::npos) << "no manifest in Orvane.exe";
  EXPECT_NE(manifest.find("xmlns:ws2=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\""), std::string::npos)
      << manifest;
  EXPECT_NE(manifest.find("<ws2:longPathAware>true</ws2:longPathAware>"), std::string::npos) << manifest;
}

}  // namespace
}  // namespace launcher
