/*
 * Builds the fixture game's executable, title update, DLC packages and disc image from fixed
 * patterns, with no clock or random input. The executable goes into the disc tree and the patch
 * into the title update package. FixtureDigests returns compiled-in constants rather than hashing
 * these bytes, so a change to the executable, the patch or the package header must come with new
 * values in testing/fixture_digests.h.
 */
#include "testing/fixture_game.h"

#include "launcher/content/dlc_table.h"
#include "launcher/content/game_identity.h"
#include "testing/fixture_digests.h"
#include "testing/stfs_builder.h"
#include "testing/xex_builder.h"

namespace testing_support {
namespace {

// Widens byte by byte, which is right for ASCII only.
std::u16string Utf16OfAscii(std::string_view text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

// In the loop, i * 31 repeats every 256 bytes, and i / 4096 adds the number of the 4 KiB block:
// the block at 0x1000 begins with 1, the one at 0x2000 with 2. The file has only 12 blocks, so no
// two filled ones are equal.
std::string FixtureExecutable() {
  XexSpec spec;
  spec.media_id = launcher::kSupportedMediaId;
  spec.total_size = 48 * 1024;
  spec.fill = 0x5A;
  std::string bytes = BuildXex(spec);
  // Code of its own past the header, so that every 4 KiB of it differs.
  for (std::size_t i = 0x1000; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 31 + i / 4096) & 0xFF);
  return bytes;
}

std::string FixturePatch() { return StfsPattern(20 * 1024, 2); }

std::string FixtureTitleUpdate() {
  StfsPackageSpec spec;
  spec.header.content_type = launcher::kContentTypeTitleUpdate;
  spec.header.media_id = launcher::kSupportedMediaId;
  spec.header.title_id = launcher::kGameTitleId;
  spec.header.display_name = u"Title Update #2";
  StfsEntry patch;
  patch.name = "default.xexp";
  patch.data = FixturePatch();
  spec.entries.push_back(patch);
  return StfsPackage(spec).Bytes();
}

std::string FixtureDlc(int row) {
  StfsSpec spec;
  spec.content_type = launcher::kContentTypeMarketplace;
  spec.title_id = launcher::kGameTitleId;
  spec.display_name = Utf16OfAscii(launcher::DlcTable.at(static_cast<std::size_t>(row)).display_name);
  // Rows 0 to 3 give 0x3000, 0x4000, 0x5000 and 0x6000 bytes, so the packs differ in size as well
  // as in name.
  spec.total_size = 0x3000 + static_cast<std::size_t>(row) * 0x1000;
  return BuildStfsHeader(spec);
}

XdvdfsNode FixtureGameTree(std::uint64_t data_bytes) {
  // The movie takes what the division leaves over, so the pattern files add up to data_bytes
  // exactly. For 100 bytes a piece is 16: the levels take 32 each, the shaders 16 and the movie
  // 100 - 80 = 20. The executable and readme come on top of that.
  const std::uint64_t piece = data_bytes / 6;
  return Dir("", {File("default.xex", FixtureExecutable()),
                  Dir("media", {PatternFile("level1.pak", piece * 2), PatternFile("level2.pak", piece * 2),
                                PatternFile("movie.bik", data_bytes - piece * 5)}),
                  Dir("shaders", {Dir("common", {PatternFile("shaders.bin", piece)})}),
                  File("readme.txt", "Ravenfall II fixture disc\n")});
}

void WriteFixtureDiscImage(const std::filesystem::path& image, std::uint64_t data_bytes) {
  XdvdfsWriter(FixtureGameTree(data_bytes)).WriteDiscImage(image, 0);
}

launcher::ExpectedDigests FixtureDigests() {
  launcher::ExpectedDigests digests;
  digests.executable = kFixtureExecutableSha256;
  digests.title_update = kFixtureTitleUpdateSha256;
  return digests;
}

}  // namespace testing_support
