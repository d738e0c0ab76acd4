/*
 * Turns the argument list into a CommandLineOptions and copies that into the application state.
 * Parsing touches nothing but its result, which lets it be tested without an AppState.
 */
#include "launcher/model/command_line.h"

#include <cstdint>
#include <limits>

#include "launcher/model/app_state.h"

namespace launcher {

std::int32_t ReadPreviewNumber(std::wstring_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  std::int64_t value = 0;
  // 2147483648, the size of the lowest 32-bit value. A long run of digits stops here: with a minus
  // it becomes -2147483648, without one it is lowered by one to 2147483647.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max() + std::int64_t{1};
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = value * 10 + (text[i] - L'0');
    if (value > kLimit) value = kLimit;  // keep reading digits, but never overflow
  }
  if (negative) return static_cast<std::int32_t>(-value);
  return static_cast<std::int32_t>(value >= kLimit ? kLimit - 1 : value);
}

CommandLineOptions ParseCommandLine(const std::vector<std::wstring>& args) {
  constexpr std::wstring_view kPreview = L"--ui-preview=";
  CommandLineOptions options;
  for (const std::wstring& arg : args) {
    if (arg == L"--update") {
      options.update_requested = true;
    } else if (arg == L"--updated") {
      options.updated_restart = true;
    } else if (arg.starts_with(kPreview)) {
      options.preview = ReadPreviewNumber(std::wstring_view(arg).substr(kPreview.size()));
    }
  }
  return options;
}

// All three fields are written even when their option was absent, so the defaults, such as -1 for
// preview, replace what was there.
void ApplyCommandLine(const CommandLineOptions& options, AppState& app) {
  app.model.update_requested = options.update_requested;
  app.model.updated_restart = options.updated_restart;
  app.ui.preview = options.preview;
}

}  // namespace launcher
