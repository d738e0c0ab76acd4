// Install folders for the build step's tests, laid out the way the earlier steps leave them: the
// game files, the part of build-tools the step reads (a winsdk in xwin's layout), and a payload.
// The small payload here only has the files the step itself looks at; tests that run the real
// tools use the sample payload the build tree assembles (build/<preset>/payload) instead.
#ifndef ORVANE_TESTING_BUILD_STEP_FIXTURE_H
#define ORVANE_TESTING_BUILD_STEP_FIXTURE_H

#include <filesystem>

#include "launcher/steps/build_request.h"

namespace testing_support {

// The version folders of the winsdk below.
inline constexpr char kFixtureMsvcVersion[] = "14.44.35207";
inline constexpr char kFixtureSdkVersion[] = "10.0.26100.0";

// VC/Tools/MSVC/<version>/{include,lib/x64} and Windows Kits/10/{Include,Lib}/<sdk version>/...,
// each folder holding one small file.
void WriteWinsdkLayout(const std::filesystem::path& winsdk);

// game/default.xex (an XEX2 header padded to `xex_size` bytes) and game/default.xexp.
void WriteGameFiles(const std::filesystem::path& game, std::size_t xex_size = 0x3000);

// payload/project/rf2 with CMakeLists.txt, rf2.toml, the manifest naming "../../game/...", a
// source in src/ and an empty folder; payload/sdk with bin/portgen.exe and its CMake package.
void WriteSmallPayload(const std::filesystem::path& payload);

// A modification time a month back, in whole seconds: files in the Windows build keep their times
// only to the second, so a finer one would not read back as it was set.
std::filesystem::file_time_type LongAgo();

// A request for `install` with `payload`, and the install's game files and winsdk in place.
launcher::BuildRequest PrepareInstall(const std::filesystem::path& install, const std::filesystem::path& payload);

}  // namespace testing_support

#endif
