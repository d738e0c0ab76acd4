// POSIX paths are bytes; the launcher only makes them from UTF-8.
#include "launcher/platform/utf8.h"

namespace launcher {

std::optional<std::filesystem::path> PathFromUtf8(std::string_view text) {
  if (!IsValidUtf8(text)) return std::nullopt;
  return std::filesystem::path(std::string(text));
}

std::string PathToUtf8(const std::filesystem::path& path) { return path.native(); }

}  // namespace launcher
