// The launcher's own options: --update, --updated and --ui-preview=N.
#ifndef ORVANE_LAUNCHER_MODEL_COMMAND_LINE_H
#define ORVANE_LAUNCHER_MODEL_COMMAND_LINE_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

struct AppState;

struct CommandLineOptions {
  bool update_requested = false;
  bool updated_restart = false;
  std::int32_t preview = -1;
};

// Reads the elements after the program name. Each is compared on its own, exactly and with
// letter case; unknown elements are ignored; the last --ui-preview= wins.
CommandLineOptions ParseCommandLine(const std::vector<std::wstring>& args);

// The number after --ui-preview=: an optional sign and leading decimal digits, 0 when nothing
// can be read, clamped to the 32-bit range.
std::int32_t ReadPreviewNumber(std::wstring_view text);

void ApplyCommandLine(const CommandLineOptions& options, AppState& app);

}  // namespace launcher

#endif
