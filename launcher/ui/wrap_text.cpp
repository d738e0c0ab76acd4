#include "launcher/ui/wrap_text.h"

#include <utility>
#include <vector>

namespace launcher {
namespace {

// A piece of a paragraph that is never broken, with what joins it to the piece before it.
struct Piece {
  std::string_view text;
  bool after_space = false;  // false: it continues the piece before it (a long address after "/")
};

// A word too wide for a line is split after each "/" in it, so that a long address breaks only
// between its parts and never inside a name or a version.
void AppendWord(const TextStyle& style, std::string_view word, bool after_space, float width,
                std::vector<Piece>& pieces) {
  if (MeasureText(style, word).x <= width || word.find('/') == std::string_view::npos) {
    pieces.push_back({word, after_space});
    return;
  }
  std::size_t start = 0;
  while (start < word.size()) {
    const std::size_t slash = word.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? word.size() : slash + 1;
    pieces.push_back({word.substr(start, end - start), start == 0 && after_space});
    start = end;
  }
}

// One paragraph (no line breaks in it), greedily: each piece goes on the line so far while the
// line still fits. Whole candidate lines are measured, not sums of pieces, so that the library,
// measuring the same lines, finds nothing more to break.
void AppendParagraph(const TextStyle& style, std::string_view paragraph, float width, std::string& out) {
  std::vector<Piece> pieces;
  std::size_t start = 0;
  while (start <= paragraph.size()) {
    const std::size_t space = paragraph.find(' ', start);
    const std::size_t end = space == std::string_view::npos ? paragraph.size() : space;
    AppendWord(style, paragraph.substr(start, end - start), start != 0, width, pieces);
    start = end + 1;
  }
  std::string line;
  bool first = true;
  for (const Piece& piece : pieces) {
    if (first) {
      line = piece.text;
      first = false;
      continue;
    }
    std::string longer = line;
    if (piece.after_space) longer += ' ';
    longer += piece.text;
    if (MeasureText(style, longer).x > width && !line.empty()) {
      out += line;  // a space where the line ends is dropped with the break
      out += '\n';
      line = piece.text;
    } else {
      line = std::move(longer);
    }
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
