/*
 * Builds the target path component by component from the entry's name and refuses the name at the
 * first bad part. Nothing is touched on disk. On a refusal the target may hold a half-built path,
 * so callers use it only after true.
 */
#include "testing/standins/tar/entry_target.h"

#include "launcher/platform/utf8.h"

namespace standin {

bool EntryTarget(const std::filesystem::path& dest, std::string_view name, std::filesystem::path& target,
                 std::string& error) {
  std::string quoted = "\"";
  quoted.append(name).push_back('"');
  // Any second character ':' counts as a drive, so "C:/evil.txt" and "C:evil.txt" are both
  // refused, on every platform.
  const bool drive = name.size() >= 2 && name[1] == ':';
  if (name.empty() || name.front() == '/' || name.front() == '\\' || drive) {
    error = "refusing " + quoted + ": an entry must not have an absolute name";
    return false;
  }
  target = dest;
  std::string_view rest = name;
  while (!rest.empty()) {
    const std::size_t end = rest.find_first_of("/\\");
    const std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // "a//./b/" becomes dest/a/b, and the name "." gives dest itself.
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      error = "refusing " + quoted + ": an entry must not climb out of the destination with \"..\"";
      return false;
    }
    const std::optional<std::filesystem::path> piece = launcher::PathFromUtf8(part);
    if (!piece) {
      error = "refusing " + quoted + ": the name is not UTF-8";
      return false;
    }
    target /= *piece;
  }
  return true;
}

}  // namespace standin
