/*
 * Walks a folder tree depth first: Walk passes each child from SortedChildren to the visitor
 * before entering it, and a true from the visitor ends every level up to WalkBounded.
 */
#include "launcher/content/bounded_walk.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "launcher/platform/file_kind.h"

namespace launcher {
namespace {

std::vector<std::filesystem::path> SortedChildren(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> children;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, error);
  // An error ends the listing but keeps the children read so far; a folder that cannot be opened
  // gives none.
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    children.push_back(it->path());
  }
  std::sort(children.begin(), children.end());
  return children;
}

bool Walk(const std::filesystem::path& folder, int depth, int max_depth,
          const std::function<bool(const std::filesystem::path&)>& visit) {
  for (const std::filesystem::path& child : SortedChildren(folder)) {
    if (visit(child)) return true;
    // The depth test comes first, so KindOf is not asked at the last level.
    if (depth < max_depth && KindOf(child) == FileKind::RealFolder && Walk(child, depth + 1, max_depth, visit)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool WalkBounded(const std::filesystem::path& folder, int max_depth,
                 const std::function<bool(const std::filesystem::path& entry)>& visit) {
  return Walk(folder, 0, max_depth, visit);
}

}  // namespace launcher
