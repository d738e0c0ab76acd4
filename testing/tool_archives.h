// Stand-in tool archives for the toolchain and build-step tests: the five archives the toolchain
// step downloads, written at test time under the real archives' file names and with their
// layouts (top folders, flat zips, program paths), so that the step unpacks and finds them as it
// would the real ones. Serve the folder from the loopback server and hand the step the table that
// WriteToolTable writes.
//
// What the programs inside are depends on the platform:
//   POSIX    small shell scripts that run the machine's own clang, clang++, llvm-rc, cmake, ninja
//            and xz, so a real CMake + Ninja + clang build runs through the unpacked tools; the
//            names CMake looks up on PATH keep their POSIX form (bin/clang, bin/clang++,
//            bin/llvm-rc, ninja), the others keep ".exe" (bin/cmake.exe, bin_x86-64/xz.exe)
//   Windows  the stand-in cmake.exe, and the tiny stand-in tool.exe under the names clang.exe,
//            clang++.exe, llvm-rc.exe, ninja.exe and xz.exe
// and on both the stand-in xwin as xwin.exe.
#ifndef ORVANE_TESTING_TOOL_ARCHIVES_H
#define ORVANE_TESTING_TOOL_ARCHIVES_H

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

enum class ToolArchiveFormat {
  // As published: xz-compressed tar (LLVM), deflated zip (CMake, Ninja, xz), gzip-compressed tar
  // (xwin): made with /usr/bin/bsdtar on POSIX, with zlib and liblzma on Windows (which has no
  // bsdtar), for the launcher's own unpack where there is no system tar.
  kCompressed,
  // Uncompressed ustar tar and stored zip under the same file names, which the stand-in tar.exe
  // reads (Wine has no tar.exe of its own). Both platforms.
  kPlain,
};
// Compressed on POSIX, plain on Windows: what the platform's test tar reads.
ToolArchiveFormat DefaultToolArchiveFormat();

// The rows in the tool table's order.
enum ToolRow : std::size_t { kLlvmRow, kXzRow, kCmakeRow, kNinjaRow, kXwinRow, kToolRowCount };

struct ToolArchive {
  std::string label;           // as the toolchain step names the tool, e.g. "CMake 4.4.5"
  std::string file_name;       // the archive's file name, e.g. "cmake-4.4.5-windows-x86_64.zip"
  std::string folder;          // the folder under build-tools that holds the unpacked tool
  std::string top_folder;      // the archive's own top folder; empty for the flat ones (xz, Ninja)
  std::string sha256;          // of the written archive, 64 uppercase hexadecimal characters
  std::filesystem::path path;  // where it was written
};

// Writes the five archives into `folder` (created if missing) and returns them in the table's
// order: LLVM, xz, CMake, Ninja, xwin. Throws std::runtime_error when one cannot be made.
std::vector<ToolArchive> WriteToolArchives(const std::filesystem::path& folder,
                                           ToolArchiveFormat format = DefaultToolArchiveFormat());

// The tool table `orvane-cli build --tools FILE` reads: a comment line, then one line per archive
// in the given order: label, address, SHA-256 and folder, separated by tabs. The address is
// base_url + "/" + file name; base_url carries no trailing slash.
std::string ToolTableText(const std::vector<ToolArchive>& archives, const std::string& base_url);
void WriteToolTable(const std::filesystem::path& file, const std::vector<ToolArchive>& archives,
                    const std::string& base_url);

// Unpacks the archives into a build-tools folder the way the toolchain step does: the flat ones
// into their own folder, the others at the top, each with `"<tar>" -xf "<archive>" -C "<dest>"`.
// For tests that need the tools in place without running the step. Throws std::runtime_error,
// with tar's output, when an unpack fails.
void UnpackToolArchives(const std::vector<ToolArchive>& archives, const std::filesystem::path& tools,
                        const std::filesystem::path& tar);

// A stand-in program ("xwin.exe", "tar.exe", "cmake.exe", "tool.exe"): they are built into
// "standins" next to the running test executable.
std::filesystem::path StandinProgram(std::string_view name);

}  // namespace testing_support

#endif
