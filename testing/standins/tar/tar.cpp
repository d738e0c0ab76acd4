// The stand-in tar.exe of the Windows tests. Wine has no tar.exe, and a Linux bsdtar started from
// Wine is neither waited for nor heard, so the toolchain and self-update tests under Wine unpack
// with this instead. It knows the two command lines the launcher uses:
//   "<tar>" --version                         a bsdtar-like version text naming liblzma
//   "<tar>" -xf "<archive>" -C "<dest>"       unpacks a plain ustar tar or a stored zip (told
//                                             apart by their first bytes) into the existing dest
// Any other command line, an archive of another kind, a damaged one, or an entry with an absolute
// name or a ".." component: a message on standard error and a non-zero exit (2 for the command
// line, 1 for the rest).
//
// Control keys (see testing/standins/common/control.h for where the file is found):
//   tar.liblzma=no     --version names no liblzma, as the tar.exe of older Windows does
//   tar.wait=<file>    before unpacking: write <file>.waiting with our process id, then wait until
//                      <file> exists
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "launcher/platform/utf8.h"
#include "testing/standins/common/control.h"
#include "testing/standins/common/standin_platform.h"
#include "testing/standins/tar/unpack_ustar.h"
#include "testing/standins/tar/unpack_zip.h"

namespace standin {
namespace {

constexpr char kWithXz[] =
    "bsdtar 3.7.2 - libarchive 3.7.2 zlib/1.2.13.1-motley liblzma/5.4.3 bz2lib/1.0.8 libzstd/1.5.5 (stand-in)";
constexpr char kWithoutXz[] = "bsdtar 3.5.2 - libarchive 3.5.2 zlib/1.2.5.f-ipp (stand-in)";

int Fail(const std::string& message) {
  std::fprintf(stderr, "tar.exe: %s\n", message.c_str());
  return 1;
}

std::string Unpack(const std::filesystem::path& archive, const std::filesystem::path& dest) {
  std::ifstream in(archive, std::ios::binary);
  if (!in) return "cannot open the archive";
  std::error_code error;
  if (!std::filesystem::is_directory(dest, error))
    return "the destination " + launcher::PathToUtf8(dest) + " is no folder";
  std::string start(512, '\0');
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  start.resize(static_cast<std::size_t>(in.gcount()));
  in.clear();
  in.seekg(0);
  if (IsZip(start)) return UnpackZip(in, dest);
  if (IsUstarHeader(start)) return UnpackUstar(in, dest);
  return "unrecognized archive format";
}

int Run(int argc, char** argv) {
  const std::vector<std::string> args = Arguments(argc, argv);
  const Control control = Control::Load();
  if (args.size() == 1 && args[0] == "--version") {
    std::printf("%s\n", control.Value("tar.liblzma") == "no" ? kWithoutXz : kWithXz);
    return 0;
  }
  if (args.size() != 4 || args[0] != "-xf" || args[2] != "-C") {
    std::fprintf(stderr, "tar.exe: the stand-in knows only --version and -xf ARCHIVE -C DEST, not: %s\n",
                 CommandLine(argc, argv).c_str());
    return 2;
  }
  const std::filesystem::path archive = launcher::PathFromUtf8(args[1]).value_or(std::filesystem::path());
  const std::filesystem::path dest = launcher::PathFromUtf8(args[3]).value_or(std::filesystem::path());
  if (!WaitForGoFile(control.PathValue("tar.wait"))) return Fail("waited five minutes to be told to go on");
  const std::string error = Unpack(archive, dest);
  return error.empty() ? 0 : Fail(args[1] + ": " + error);
}

}  // namespace
}  // namespace standin

int main(int argc, char** argv) { return standin::Run(argc, argv); }
