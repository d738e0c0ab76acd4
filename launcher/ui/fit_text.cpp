#include "launcher/ui/fit_text.h"

#include <vector>

namespace launcher {
namespace {

// The byte offsets where the UTF-8 characters of `text` start, and its end.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  starts.push_back(text.size());
  return starts;
}

std::string Shortened(std::string_view text, const std::vector<std::size_t>& starts, std::size_t kept) {
  const std::size_t characters = starts.size() - 1;
  const std::size_t head = kept / 3;
  const std::size_t tail = kept - head;
  return std::string(text.substr(0, starts[head])) + "..." + std::string(text.substr(starts[characters - tail]));
}

}  // namespace

std::string FitToWidth(const TextStyle& style, std::string_view text, float width) {
  if (MeasureText(style, text).x <= width) return std::string(text);
  const std::vector<std::size_t> starts = CharacterStarts(text);
  // The most characters that still fit: fewer never makes the text wider.
  std::size_t low = 0;
  std::size_t high = starts.size() - 2;  // at least one character goes
  while (low < high) {
    const std::size_t middle = (low + high + 1) / 2;
    if (MeasureText(style, Shortened(text, starts, middle)).x <= width) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return Shortened(text, starts, low);
}

}  // namespace launcher
