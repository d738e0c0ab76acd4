#include "launcher/steps/copy_failure_text.h"

#include "launcher/platform/utf8.h"

namespace launcher {
namespace {

std::string Cause(const WriteStatus& status) {
  if (!status.system_text.empty()) return status.system_text;
  // The source is opened only if it is a regular file, and the opening keeps no error code: the
  // likely causes are named instead.
  if (status.failure == WriteFailure::ReadFailed) return "it could not be read (moved, removed or not readable?)";
  return "it could not be written to " + PathToUtf8(status.path) + " (disk full or no permission?)";
}

}  // namespace

std::string CopyFailureText(const std::filesystem::path& source, const WriteStatus& status) {
  if (status.failure == WriteFailure::LinkInTheWay) return LinkInTheWayText(status.path);
  return "Copying " + PathToUtf8(source) + " failed: " + Cause(status);
}

}  // namespace launcher
