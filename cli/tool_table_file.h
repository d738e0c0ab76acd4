// The tool table of `orvane-cli build --tools FILE`, for offline mirrors and tests: five rows in
// the order LLVM, xz, CMake, Ninja, xwin, one per line, each "label<TAB>address<TAB>SHA-256<TAB>
// folder". Blank lines and lines starting with "#" are skipped. The digests in the file are the
// ones the downloads are checked against.
#ifndef ORVANE_CLI_TOOL_TABLE_FILE_H
#define ORVANE_CLI_TOOL_TABLE_FILE_H

#include <optional>
#include <string>
#include <string_view>

#include "launcher/tools/tool_table.h"

namespace cli {

// None when the text is not such a table; `problem` then names the line and what is wrong.
std::optional<launcher::ToolTable> ParseToolTable(std::string_view text, std::string& problem);

}  // namespace cli

#endif
