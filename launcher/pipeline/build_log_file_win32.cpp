#include "launcher/pipeline/build_log_file.h"
#include "launcher/platform/file_calls_win32.h"

namespace launcher {

UniqueFile OpenTextFileForWriting(const std::filesystem::path& file) {
  // "wt": text mode whatever the process-wide default (_fmode) is, so "\n" is written as CR LF.
  return UniqueFile(OpenFileStreamAt(file, L"wt"));
}

}  // namespace launcher
