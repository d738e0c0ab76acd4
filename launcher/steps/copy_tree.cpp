#include "launcher/steps/copy_tree.h"

#include <system_error>

#include "launcher/platform/destination_writer.h"
#include "launcher/platform/utf8.h"
#include "launcher/steps/copy_failure_text.h"
#include "launcher/steps/file_compare.h"

namespace launcher {

std::int32_t CopyTreeChanged(const std::filesystem::path& src, const std::filesystem::path& dst, std::string& error) {
  std::int32_t count = 0;
  DestinationWriter writer(dst);  // nothing is written through a link below dst
  std::error_code walk;
  for (std::filesystem::recursive_directory_iterator it(src, walk), end; !walk && it != end; it.increment(walk)) {
    std::error_code ignored;
    if (!it->is_regular_file(ignored)) continue;
    const std::filesystem::path relative = it->path().lexically_relative(src);
    if (FilesIdentical(it->path(), dst / relative)) continue;
    // Flushed and renamed while the next files are copied; a failure names its own file.
    const WriteStatus copied = writer.CopyFileLater(it->path(), relative, {}, {});
    if (!copied.ok()) {
      error = CopyFailureText(copied);
      return -1;
    }
    ++count;
  }
  const WriteStatus committed = writer.WaitForCommits();
  if (!committed.ok()) {
    error = CopyFailureText(committed);
    return -1;
  }
  if (walk) {
    error = "Reading " + PathToUtf8(src) + " failed: " + walk.message();
    return -1;
  }
  return count;
}

}  // namespace launcher
