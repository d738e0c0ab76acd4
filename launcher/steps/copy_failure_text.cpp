/*
 * Builds the sentence from the status alone: its source path, then FailureReason's words.
 */
#include "launcher/steps/copy_failure_text.h"

#include "launcher/platform/utf8.h"

namespace launcher {

std::string CopyFailureText(const WriteStatus& status) {
  return "Copying " + PathToUtf8(status.source) + " failed: " + FailureReason(status);
}

}  // namespace launcher
