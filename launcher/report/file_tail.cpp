#include "launcher/report/file_tail.h"

#include "launcher/platform/file_kind.h"
#include "launcher/platform/read_only_file.h"

namespace launcher {
namespace {

// The piece from its first whole line on. With fewer than two line ends there is none to start
// from, and the piece is kept as cut: a log whose last bytes are one long line must not come out
// empty (or as its last few bytes).
std::string FromFirstLineStart(std::string piece) {
  const std::size_t line_end = piece.find('\n');
  if (line_end != std::string::npos && piece.find('\n', line_end + 1) != std::string::npos) {
    piece.erase(0, line_end + 1);
  }
  return piece;
}

}  // namespace

std::optional<std::string> ReadFileTail(const std::filesystem::path& file, std::size_t limit) {
  if (KindOf(file) != FileKind::RegularFile) return std::nullopt;
  const std::unique_ptr<ReadOnlyFile> in = OpenRegularFile(file);
  if (!in) return std::nullopt;
  const std::uint64_t size = in->Size();
  const bool cut = size > limit;
  std::string piece(cut ? limit : static_cast<std::size_t>(size), '\0');
  if (!piece.empty() && !in->ReadAt(size - piece.size(), piece.data(), piece.size())) return std::nullopt;
  return cut ? FromFirstLineStart(std::move(piece)) : piece;
}

std::string KeepTail(std::string text, std::size_t limit) {
  if (text.size() <= limit) return text;
  return FromFirstLineStart(text.substr(text.size() - limit));
}

}  // namespace launcher
