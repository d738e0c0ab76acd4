/*
 * Splits an archive entry's name at either slash and judges it by its text alone. A name that is
 * absolute or climbs is refused first; what passes is rebuilt, component by component, as a
 * relative path below the destination.
 */
#include "launcher/tools/archive_names.h"

#include <string>

#include "launcher/platform/utf8.h"

namespace launcher {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool Climbs(std::string_view component) {
  std::size_t dots = 0;
  for (const char c : component) {
    if (c == '.') {
      ++dots;
    } else if (c != ' ') {
      return false;
    }
  }
  // A single dot is the folder itself and does not climb; "..", "..." and ". ." do.
  return dots >= 2;
}

// The next component of `name`, taken off its front with its separator.
std::string_view TakeComponent(std::string_view& name) {
  std::size_t end = 0;
  while (end < name.size() && !IsSeparator(name[end])) ++end;
  const std::string_view component = name.substr(0, end);
  // With no separator left, end is the size, and end + 1 would reach past the view.
  name.remove_prefix(end == name.size() ? end : end + 1);
  return component;
}

bool Skipped(std::string_view component) { return component.empty() || component == "."; }

}  // namespace

bool EntryNameStaysInside(std::string_view name) {
  if (!name.empty() && IsSeparator(name.front())) return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  while (!name.empty()) {
    if (Climbs(TakeComponent(name))) return false;
  }
  return true;
}

std::optional<std::filesystem::path> PlaceOfEntry(std::string_view name, std::string_view top_folder) {
  if (!EntryNameStaysInside(name)) return std::nullopt;
  std::string_view rest = name;
  if (!top_folder.empty()) {
    std::string_view first;
    // For "./top/bin/" the "." is passed over and "top" taken, which leaves "bin/" in rest.
    do {
      first = TakeComponent(rest);
    } while (Skipped(first) && !rest.empty());
    if (first != top_folder) return std::nullopt;
  }
  std::filesystem::path place;
  while (!rest.empty()) {
    const std::string_view component = TakeComponent(rest);
    if (Skipped(component)) continue;
    const std::optional<std::filesystem::path> part = PathFromUtf8(std::string(component));
    if (!part) return std::nullopt;
    place /= *part;
  }
  return place;
}

}  // namespace launcher
