/*
 * Searches the DLC table by package file name or by display name prefix and returns a row index.
 */
#include "launcher/content/dlc_table.h"

#include "launcher/content/text_compare.h"

namespace launcher {

std::int32_t DlcRowByFileName(std::string_view file_name) {
  for (std::size_t row = 0; row < DlcTable.size(); ++row) {
    if (EqualsIgnoringCase(file_name, DlcTable[row].file_name)) return static_cast<std::int32_t>(row);
  }
  return -1;
}

std::int32_t DlcRowByDisplayName(std::string_view display_name) {
  // An empty prefix would match all rows and yield row 3.
  if (display_name.empty()) return -1;
  std::int32_t found = -1;
  // No early exit: "A" matches rows 1 and 3 and gives 3.
  for (std::size_t row = 0; row < DlcTable.size(); ++row) {
    if (DlcTable[row].display_name.substr(0, display_name.size()) == display_name) {
      found = static_cast<std::int32_t>(row);
    }
  }
  return found;
}

}  // namespace launcher
