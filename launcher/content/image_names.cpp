#include "launcher/content/image_names.h"

#include <set>
#include <string_view>

#include "launcher/platform/file_name_rules.h"
#include "launcher/platform/utf8.h"

namespace launcher {
namespace {

// The names are compared as the Xbox compares them: ASCII letters without case.
std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string_view NameOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::optional<std::string> UnwritableNameIn(const std::vector<ImageEntry>& entries) {
  // Whole paths without case: two entries collide only where their folders already do, and
  // those folders' own entries come first in the listing.
  std::set<std::string> seen;
  for (const ImageEntry& entry : entries) {
    // Appended piece by piece: GCC 12 warns falsely about "\"" + std::string&&.
    std::string shown = "\"";
    shown += DisplayUtf8(entry.path);
    shown += "\".";
    if (!PlatformCanStoreName(NameOf(entry.path))) {
      return "The disc image is damaged: Windows cannot store the file name " + shown;
    }
    if (!seen.insert(LowerAscii(entry.path)).second) return "The disc image is damaged: two files are named " + shown;
  }
  return std::nullopt;
}

}  // namespace launcher
