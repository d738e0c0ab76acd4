// The fingerprint of the recompiler's five inputs: when it matches the stamp of the last recompile
// that produced code, the build skips the recompiler (about a minute of work).
#ifndef ORVANE_LAUNCHER_STEPS_RECOMPILER_FINGERPRINT_H
#define ORVANE_LAUNCHER_STEPS_RECOMPILER_FINGERPRINT_H

#include <filesystem>
#include <string>

#include "launcher/steps/step_services.h"

namespace launcher {

// Five lines, one per input in this order: game_dir/default.xex, game_dir/default.xexp,
// build_sdk/bin/portgen.exe, proj/rf2.toml, proj/rf2_manifest.toml. Each is the file's name, "=",
// its SHA-256 from `hash` (nothing when it cannot be read) and a line feed. Hashed one after
// another on the calling thread, nothing cached.
std::string RecompilerFingerprint(const std::filesystem::path& game_dir, const std::filesystem::path& build_sdk,
                                  const std::filesystem::path& proj, const HashFileFn& hash);

}  // namespace launcher

#endif
