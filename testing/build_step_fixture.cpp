#include "testing/build_step_fixture.h"

#include <chrono>
#include <string>

#include "testing/temp_dir.h"
#include "testing/xex_builder.h"

namespace testing_support {

void WriteWinsdkLayout(const std::filesystem::path& winsdk) {
  const std::filesystem::path msvc = winsdk / "VC" / "Tools" / "MSVC" / kFixtureMsvcVersion;
  WriteFile(msvc / "include" / "vcruntime.h", "// stand-in\n");
  WriteFile(msvc / "lib" / "x64" / "msvcrt.lib", "stand-in");
  const std::filesystem::path kits = winsdk / "Windows Kits" / "10";
  for (const char* part : {"ucrt", "um", "shared", "winrt", "cppwinrt"}) {
    WriteFile(kits / "Include" / kFixtureSdkVersion / part / "header.h", "// stand-in\n");
  }
  for (const char* part : {"ucrt", "um"}) WriteFile(kits / "Lib" / kFixtureSdkVersion / part / "x64" / "x.lib", "x");
}

void WriteGameFiles(const std::filesystem::path& game, std::size_t xex_size) {
  XexSpec spec;
  spec.total_size = xex_size;
  spec.fill = 0x5A;
  WriteFile(game / "default.xex", BuildXex(spec));
  WriteFile(game / "default.xexp", std::string(5000, 'p'));
}

void WriteSmallPayload(const std::filesystem::path& payload) {
  const std::filesystem::path project = payload / "project" / "rf2";
  WriteFile(project / "CMakeLists.txt", "cmake_minimum_required(VERSION 3.25)\nproject(rf2)\n");
  WriteFile(project / "rf2.toml", "[game]\ntitle = \"Ravenfall II\"\n");
  // Two levels up from project/rf2 is the folder holding project, so these paths name a game
  // folder beside project. Once copied to install/build/project/rf2, they need a third "../" to
  // reach install/game.
  WriteFile(project / "rf2_manifest.toml",
            "[game]\nexecutable = \"../../game/default.xex\"\npatch = \"../../game/default.xexp\"\n");
  WriteFile(project / "src" / "main.cpp", "int main() { return 0; }\n");
  // No file goes in here, so the folder needs a call of its own.
  std::filesystem::create_directories(project / "shaders" / "empty");
  WriteFile(payload / "sdk" / "bin" / "portgen.exe", "stand-in recompiler");
  WriteFile(payload / "sdk" / "lib" / "cmake" / "portgen" / "portgenConfig.cmake", "# stand-in package\n");
}

std::filesystem::file_time_type LongAgo() {
  const auto month_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 30);
  // floor rounds towards the past even where the clock's epoch lies in the future and the count is
  // negative; a duration_cast would round such a time up.
  return std::filesystem::file_time_type(std::chrono::floor<std::chrono::seconds>(month_ago.time_since_epoch()));
}

launcher::BuildRequest PrepareInstall(const std::filesystem::path& install, const std::filesystem::path& payload) {
  WriteGameFiles(install / "game");
  WriteWinsdkLayout(install / "build-tools" / "winsdk");
  launcher::BuildRequest request;
  request.install_dir = install;
  request.payload_dir = payload;
  return request;
}

}  // namespace testing_support
