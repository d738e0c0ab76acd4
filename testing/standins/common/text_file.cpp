/*
 * Reads and writes whole files in binary mode, so line ends stay as they are. WriteText and
 * AppendText differ only in the open mode they pass to Write.
 */
#include "testing/standins/common/text_file.h"

#include <fstream>
#include <iterator>

namespace standin {
namespace {

bool Write(const std::filesystem::path& file, std::string_view text, std::ios::openmode mode) {
  std::error_code ignored;
  // A failure here needs no check of its own, because opening the file then fails and the stream
  // state reports it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  std::ofstream out(file, std::ios::binary | mode);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes the buffer, so a late write error still reaches the result.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

std::optional<std::string> ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteText(const std::filesystem::path& file, std::string_view text) { return Write(file, text, std::ios::trunc); }

bool AppendText(const std::filesystem::path& file, std::string_view text) { return Write(file, text, std::ios::app); }

}  // namespace standin
