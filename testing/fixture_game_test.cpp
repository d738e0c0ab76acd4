/*
 * Checks that the generated fixture files match the digests published for them, and that the
 * launcher's router and STFS extractor accept those files. The first test works in memory; the
 * second writes a disc image, a title update and DLC packages to a temporary folder and routes
 * each from there. Both call the builders again for their expected values, so they rely on a
 * builder giving the same bytes each time.
 */
#include "testing/fixture_game.h"

#include <gtest/gtest.h>

#include "launcher/content/router.h"
#include "launcher/content/stfs_extract.h"
#include "launcher/tools/sha256.h"
#include "testing/fixture_digests.h"
#include "testing/temp_dir.h"

namespace testing_support {
namespace {

std::string DigestOf(const std::string& bytes) {
  return launcher::Sha256Hex(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

// The constants compiled into orvane-cli-fixtures are the digests of what the builders write.
TEST(FixtureGame, DigestsAreThoseOfTheWrittenFiles) {
  EXPECT_EQ(kFixtureExecutableSha256, DigestOf(FixtureExecutable()));
  EXPECT_EQ(kFixtureTitleUpdateSha256, DigestOf(FixtureTitleUpdate()));
}

TEST(FixtureGame, TheLauncherAcceptsEachItem) {
  TempDir temp;
  WriteFixtureDiscImage(temp / "game.iso", 1 << 20);
  WriteFile(temp / "tu.bin", FixtureTitleUpdate());
  const launcher::Verdict game = launcher::Route(temp / "game.iso", FixtureDigests());
  EXPECT_TRUE(game.ok) << game.message;
  EXPECT_EQ(game.kind, launcher::ContentKind::Game);
  const launcher::Verdict update = launcher::Route(temp / "tu.bin", FixtureDigests());
  EXPECT_TRUE(update.ok) << update.message;
  EXPECT_EQ(update.kind, launcher::ContentKind::TitleUpdate);
  // The row is the builder's argument and the expected slot as well, so a digest table with its
  // DLC rows in another order fails here even if every package is accepted.
  for (int row = 0; row < 4; ++row) {
    WriteFile(temp / ("dlc" + std::to_string(row)), FixtureDlc(row));
    const launcher::Verdict dlc = launcher::Route(temp / ("dlc" + std::to_string(row)), FixtureDigests());
    EXPECT_TRUE(dlc.ok) << dlc.message;
    EXPECT_EQ(dlc.dlc_slot, row);
  }
  std::string error;
  ASSERT_TRUE(launcher::ExtractStfsFile(temp / "tu.bin", "default.xexp", temp / "default.xexp", &error)) << error;
  EXPECT_EQ(ReadFile(temp / "default.xexp"), FixturePatch());
}

}  // namespace
}  // namespace testing_support
