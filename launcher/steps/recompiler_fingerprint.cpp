/*
 * Builds one text out of the names and digests of five files, so that two builds can be compared
 * by comparing strings.
 */
#include "launcher/steps/recompiler_fingerprint.h"

#include "launcher/platform/utf8.h"

namespace launcher {

std::string RecompilerFingerprint(const std::filesystem::path& game_dir, const std::filesystem::path& build_sdk,
                                  const std::filesystem::path& proj, const HashFileFn& hash) {
  const std::filesystem::path inputs[] = {game_dir / "default.xex", game_dir / "default.xexp",
                                          build_sdk / "bin" / "portgen.exe", proj / "rf2.toml",
                                          proj / "rf2_manifest.toml"};
  std::string fingerprint;
  for (const std::filesystem::path& input : inputs) {
    // Only the file name goes in, not its folder: moving the install or the project elsewhere
    // leaves the fingerprint as it was.
    fingerprint += PathToUtf8(input.filename()) + "=" + hash(input, {}) + "\n";
  }
  return fingerprint;
}

}  // namespace launcher
