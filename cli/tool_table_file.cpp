/*
 * Turns tab-separated text into the table of the five build tool archives, or into nothing and a
 * one-line problem. ReadToolTableFile checks the kind and size of the file, reads it whole and
 * passes the text to ParseToolTable, which checks each row before storing it. A table is returned
 * only when all five rows are filled.
 */
#include "cli/tool_table_file.h"

#include <memory>
#include <system_error>
#include <vector>

#include "launcher/platform/read_only_file.h"

namespace cli {
namespace {

// Gives one field more than there are tabs: "a\t" yields "a" and an empty field, so a trailing tab
// is counted by CheckRow. The fields are views into the line and must not outlive its text.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// Lowercase digits are refused, not converted.
bool IsDigest(std::string_view text) {
  if (text.size() != 64) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

// The folder is joined to build-tools: one plain name, never a way out of it.
bool IsPlainFolderName(std::string_view name) {
  // The colon is refused with the separators because on Windows "C:" names a drive.
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos;
}

bool IsAddress(std::string_view text) { return text.starts_with("https://") || text.starts_with("http://"); }

// Returns the first problem, or an empty string for a good row. The count must be checked first,
// since the later checks index up to fields[3].
std::string CheckRow(const std::vector<std::string_view>& fields) {
  if (fields.size() != 4) return "expected 4 fields separated by tabs, found " + std::to_string(fields.size());
  if (fields[0].empty()) return "the label is empty";
  if (!IsAddress(fields[1])) return "the address must start with https:// or http://";
  if (!IsDigest(fields[2])) return "the SHA-256 must be 64 uppercase hexadecimal characters";
  if (!IsPlainFolderName(fields[3])) return "the folder must be one plain folder name";
  return {};
}

}  // namespace

std::optional<launcher::ToolTable> ParseToolTable(std::string_view text, std::string& problem) {
  launcher::ToolTable table;
  // Rows are matched by position alone. The label is not compared with the tool, so this order is
  // part of the file format.
  launcher::ToolArchive* const rows[] = {&table.llvm, &table.xz, &table.cmake, &table.ninja, &table.xwin};
  std::size_t filled = 0;
  std::size_t line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A newline at the end leaves the text empty and ends the loop, so it does not count as
    // another line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Skipped lines have already been counted, so the number in a problem is the line's place in
    // the file.
    if (line.empty() || line.front() == '#') continue;
    const std::vector<std::string_view> fields = SplitTabs(line);
    // Tested before the store below, which would otherwise write past the fifth pointer.
    std::string wrong = filled == std::size(rows) ? "the table has five rows; this is a sixth" : CheckRow(fields);
    if (!wrong.empty()) {
      problem = "line " + std::to_string(line_number) + ": " + wrong;
      return std::nullopt;
    }
    *rows[filled++] = {std::string(fields[0]), std::string(fields[1]), std::string(fields[2]), std::string(fields[3])};
  }
  if (filled != std::size(rows)) {
    problem = "the table ends after " + std::to_string(filled) + " of its five rows (LLVM, xz, CMake, Ninja, xwin)";
    return std::nullopt;
  }
  return table;
}

std::optional<launcher::ToolTable> ReadToolTableFile(const std::filesystem::path& file, std::string& problem) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);  // through links
  // A missing file passes this check and is reported by the open below as unreadable.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    problem = "not a regular file";
    return std::nullopt;
  }
  // The open checks again what it opened, so nothing swapped in after the look above is read.
  const std::unique_ptr<launcher::ReadOnlyFile> opened = launcher::OpenRegularFile(file);
  if (!opened) {
    problem = "the file cannot be read";
    return std::nullopt;
  }
  // Checked before the buffer is allocated, so the limit also bounds the memory used.
  if (opened->Size() > kMaxToolTableFileBytes) {
    problem = "too large";
    return std::nullopt;
  }
  std::string text(static_cast<std::size_t>(opened->Size()), '\0');
  if (!opened->ReadAt(0, text.data(), text.size())) {
    problem = "the file cannot be read";
    return std::nullopt;
  }
  return ParseToolTable(text, problem);
}

}  // namespace cli
