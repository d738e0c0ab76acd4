// The tool table of `orvane-cli build --tools FILE`, for offline mirrors and tests: five rows in
// the order LLVM, xz, CMake, Ninja, xwin, one per line, each "label<TAB>address<TAB>SHA-256<TAB>
// folder". Blank lines and lines starting with "#" are skipped. The digests in the file are the
// ones the downloads are checked against.
#ifndef ORVANE_CLI_TOOL_TABLE_FILE_H
#define ORVANE_CLI_TOOL_TABLE_FILE_H

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "launcher/tools/tool_table.h"

namespace cli {

// None when the text is not such a table; `problem` then names the line and what is wrong.
std::optional<launcher::ToolTable> ParseToolTable(std::string_view text, std::string& problem);

// Such a table is a few hundred bytes; anything much larger is not one.
inline constexpr std::uint64_t kMaxToolTableFileBytes = 1024 * 1024;

// The table in a file. Only a regular file of at most kMaxToolTableFileBytes is read: a folder, or a
// device such as /dev/zero that would be read until memory runs out, is refused. None when the file
// is refused, cannot be read or holds no such table; `problem` then says why.
std::optional<launcher::ToolTable> ReadToolTableFile(const std::filesystem::path& file, std::string& problem);

}  // namespace cli

#endif
