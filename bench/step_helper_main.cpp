// orvane-bench-helper: three of the build's own file operations as a program, so that the
// benchmarks can run them as whole processes against diff, cmp and bsdtar (benchmarks only).
//   orvane-bench-helper copy-tree SRC DST      CopyTreeChanged; prints "copied N"
//   orvane-bench-helper files-identical A B    FilesIdentical; exit code 0 when identical, 1 if not
//   orvane-bench-helper unpack ARCHIVE DEST    UnpackArchive through a DestinationWriter on DEST,
//                                              as the toolchain step unpacks where there is no tar
#include <cstdio>
#include <string>

#include "launcher/platform/destination_writer.h"
#include "launcher/steps/copy_tree.h"
#include "launcher/steps/file_compare.h"
#include "launcher/tools/archive_unpack.h"

int main(int argc, char** argv) {
  const std::string command = argc == 4 ? argv[1] : "";
  if (command == "copy-tree") {
    std::string error;
    const std::int32_t copied = launcher::CopyTreeChanged(argv[2], argv[3], error);
    if (copied < 0) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    std::printf("copied %d\n", static_cast<int>(copied));
    return 0;
  }
  if (command == "files-identical") return launcher::FilesIdentical(argv[2], argv[3]) ? 0 : 1;
  if (command == "unpack") {
    launcher::DestinationWriter writer(argv[3]);
    const launcher::UnpackResult result = launcher::UnpackArchive(argv[2], writer, {});
    if (result.ok()) return 0;
    std::fprintf(stderr, "%s\n", result.reason.c_str());
    return 2;
  }
  std::fprintf(stderr, "usage: orvane-bench-helper copy-tree SRC DST | files-identical A B | unpack ARCHIVE DEST\n");
  return 2;
}
