// The recompiler fingerprint: five lines in a fixed order, each the file's name, "=", its digest
// and a line feed, with nothing between "=" and the line feed for a file that cannot be read.
#include "launcher/steps/recompiler_fingerprint.h"

#include <gtest/gtest.h>

#include "launcher/tools/sha256.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

std::string Digest(const std::string& bytes) {
  return Sha256Hex(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

TEST(RecompilerFingerprint, OneLinePerInputInOrder) {
  const TempDir temp;
  WriteFile(temp / "game" / "default.xex", "xex");
  WriteFile(temp / "game" / "default.xexp", "patch");
  WriteFile(temp / "sdk" / "bin" / "portgen.exe", "recompiler");
  WriteFile(temp / "proj" / "rf2.toml", "settings");
  WriteFile(temp / "proj" / "rf2_manifest.toml", "manifest");
  const std::string expected = "default.xex=" + Digest("xex") + "\ndefault.xexp=" + Digest("patch") +
                               "\nportgen.exe=" + Digest("recompiler") + "\nrf2.toml=" + Digest("settings") +
                               "\nrf2_manifest.toml=" + Digest("manifest") + "\n";
  EXPECT_EQ(RecompilerFingerprint(temp / "game", temp / "sdk", temp / "proj", Sha256File), expected);

  std::filesystem::remove(temp / "game" / "default.xexp");
  const std::string without_patch = RecompilerFingerprint(temp / "game", temp / "sdk", temp / "proj", Sha256File);
  EXPECT_EQ(without_patch, "default.xex=" + Digest("xex") + "\ndefault.xexp=\nportgen.exe=" + Digest("recompiler") +
                               "\nrf2.toml=" + Digest("settings") + "\nrf2_manifest.toml=" + Digest("manifest") + "\n");
}

}  // namespace
}  // namespace launcher
