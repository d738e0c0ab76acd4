#include <stdio.h>  // _wfopen

#include "launcher/pipeline/build_log_file.h"

namespace launcher {

UniqueFile OpenTextFileForWriting(const std::filesystem::path& file) {
  // "wt": text mode whatever the process-wide default (_fmode) is, so "\n" is written as CR LF.
  return UniqueFile(_wfopen(file.c_str(), L"wt"));
}

}  // namespace launcher
