/*
 * Reads a Content-Range value strictly from left to right, each helper taking what it matched off
 * the front of the view, and accepts it only when its numbers fit the caller's offset and total.
 */
#include "launcher/tools/content_range.h"

#include <optional>
#include <string_view>

namespace launcher {
namespace {

// Leading digits of `text`, taken off it; nothing when there are none or too many.
std::optional<std::uint64_t> TakeCount(std::string_view& text) {
  std::size_t digits = 0;
  std::uint64_t value = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    // Nineteen digits make at most 9999999999999999999, which 64 bits hold; a twentieth could
    // overflow, so it is refused before the multiplication.
    if (digits == 19) return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(text[digits] - '0');
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  text.remove_prefix(digits);
  return value;
}

bool Take(std::string_view& text, std::string_view expected) {
  if (text.substr(0, expected.size()) != expected) return false;
  text.remove_prefix(expected.size());
  return true;
}

}  // namespace

bool RangeIsTheRest(const HttpHead& head, std::uint64_t from, std::uint64_t total) {
  if (total == 0 || from >= total) return false;
  std::string_view text = head.content_range;
  if (!Take(text, "bytes ")) return false;
  const std::optional<std::uint64_t> first = TakeCount(text);
  if (!first || !Take(text, "-")) return false;
  const std::optional<std::uint64_t> last = TakeCount(text);
  if (!last || !Take(text, "/")) return false;
  const std::optional<std::uint64_t> whole = TakeCount(text);
  if (!whole || !text.empty()) return false;
  // The last position is inclusive: from 600 of 1000 only 600, 999 and 1000 pass, and a given
  // length must be 400.
  if (*first != from || *whole != total || *last != total - 1) return false;
  return head.content_length == 0 || head.content_length == total - from;
}

}  // namespace launcher
