// orvane-bench-helper: two of the build's own file operations as a program, so that the
// benchmarks can run them as whole processes against diff and cmp (benchmarks only).
//   orvane-bench-helper copy-tree SRC DST      CopyTreeChanged; prints "copied N"
//   orvane-bench-helper files-identical A B    FilesIdentical; exit code 0 when identical, 1 if not
#include <cstdio>
#include <string>

#include "launcher/steps/copy_tree.h"
#include "launcher/steps/file_compare.h"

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
  std::fprintf(stderr, "usage: orvane-bench-helper copy-tree SRC DST | files-identical A B\n");
  return 2;
}
