/*
 * Brings one folder tree up to date with another by copying only the files that differ, and counts
 * them. The first failure ends the walk with -1 and a message; files copied before it stay. Files
 * found only in the destination are left alone.
 */
#include "launcher/pipeline/copy_tree.h"

#include <system_error>

#include "launcher/pipeline/file_compare.h"
#include "launcher/pipeline/file_replace.h"
#include "launcher/platform/utf8.h"

namespace launcher {
namespace {

bool CopyChangedFile(const std::filesystem::path& file, const std::filesystem::path& target, std::string& error) {
  std::error_code failure;
  std::filesystem::create_directories(target.parent_path(), failure);
  if (!failure && CopyFileOver(file, target, failure)) return true;
  error = "Copying " + PathToUtf8(file) + " failed: " + failure.message();
  return false;
}

}  // namespace

std::int32_t CopyTreeChanged(const std::filesystem::path& src, const std::filesystem::path& dst, std::string& error) {
  std::int32_t count = 0;
  std::error_code walk;
  for (std::filesystem::recursive_directory_iterator it(src, walk), end; !walk && it != end; it.increment(walk)) {
    std::error_code ignored;
    // Folders are not copied themselves: CopyChangedFile creates those a file needs, so empty ones
    // do not appear in the copy.
    if (!it->is_regular_file(ignored)) continue;
    const std::filesystem::path target = dst / it->path().lexically_relative(src);
    if (FilesIdentical(it->path(), target)) continue;
    if (!CopyChangedFile(it->path(), target, error)) return -1;
    ++count;
  }
  // A walk error ends the loop just as reaching the end does, so the two are told apart here.
  if (walk) {
    error = "Reading " + PathToUtf8(src) + " failed: " + walk.message();
    return -1;
  }
  return count;
}

}  // namespace launcher
