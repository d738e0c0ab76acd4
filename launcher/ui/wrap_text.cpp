#include "launcher/ui/wrap_text.h"

#include <utility>

namespace launcher {
namespace {

// One paragraph (no line breaks in it), greedily: each word goes on the line so far while the
// line still fits. Whole candidate lines are measured, not sums of words, so that the library,
// measuring the same lines, finds nothing more to break.
void AppendParagraph(const TextStyle& style, std::string_view paragraph, float width, std::string& out) {
  std::string line;
  std::size_t start = 0;
  while (start <= paragraph.size()) {
    const std::size_t space = paragraph.find(' ', start);
    const std::size_t end = space == std::string_view::npos ? paragraph.size() : space;
    const std::string_view word = paragraph.substr(start, end - start);
    if (start == 0) {
      line = word;
    } else {
      std::string longer = line + ' ';
      longer += word;
      if (MeasureText(style, longer).x > width && !line.empty()) {
        out += line;
        out += '\n';
        line = word;
      } else {
        line = std::move(longer);
      }
    }
    start = end + 1;
  }
  out += line;
}

}  // namespace

std::string BreakAtSpaces(const TextStyle& style, std::string_view text, float width) {
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  for (;;) {
    const std::size_t newline = text.find('\n', start);
    if (newline == std::string_view::npos) break;
    AppendParagraph(style, text.substr(start, newline - start), width, out);
    out += '\n';
    start = newline + 1;
  }
  AppendParagraph(style, text.substr(start), width, out);
  return out;
}

}  // namespace launcher
