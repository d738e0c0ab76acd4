/*
 * Runs VerifyImageExecutable on disc images built in memory and compares the exact message of each
 * outcome. Small trees go through XdvdfsWriter and MemoryImage. The oversized case is assembled by
 * hand on a SparseImage, which also counts reads, so the test can tell a refusal made before the
 * data was read from one made after.
 */
#include <gtest/gtest.h>

#include <string>

#include "launcher/content/executable_check.h"
#include "testing/digest.h"
#include "testing/memory_image.h"
#include "testing/sparse_image.h"
#include "testing/xdvdfs_writer.h"
#include "testing/xex_builder.h"

namespace launcher {
namespace {

using testing_support::Dir;
using testing_support::File;
using testing_support::MemoryImage;
using testing_support::XdvdfsNode;
using testing_support::XdvdfsWriter;

const char* const kNoExecutable = "This image contains no default.xex - it is not an Xbox 360 game.";

// The fields a caller fills in beforehand; the tests check that source and path come back
// unchanged.
Verdict DiscVerdict() {
  Verdict v;
  v.kind = ContentKind::Game;
  v.source = GameSource::DiscImage;
  v.path = "game.iso";
  return v;
}

Verdict Verify(const XdvdfsNode& root, const ExpectedDigests& digests) {
  MemoryImage image(XdvdfsWriter(root).Image());
  return VerifyImageExecutable(DiscVerdict(), image, "disc image", digests);
}

TEST(VerifyImageExecutable, TakesOnlyTheRootFileNamedExactlyDefaultXex) {
  const std::string xex = testing_support::BuildXex({});
  ExpectedDigests digests;
  digests.executable = testing_support::DigestOf(xex);
  // In the directory case neither entry qualifies: the root one is a directory, and the file
  // inside it is listed under a path with a slash.
  struct Case {
    const char* name;
    XdvdfsNode root;
    bool ok;
    std::string message;
  } cases[] = {
      {"at the root", Dir("", {File("default.xex", xex), File("other.bin", "x")}), true,
       "Ravenfall II (disc image) - verified."},
      {"only in a subfolder", Dir("", {Dir("media", {File("default.xex", xex)})}), false, kNoExecutable},
      {"other letter case", Dir("", {File("Default.xex", xex)}), false, kNoExecutable},
      {"a directory of that name", Dir("", {Dir("default.xex", {File("default.xex", xex)})}), false, kNoExecutable},
      {"the wrong file", Dir("", {File("default.xex", "XEX2 but not the release")}), false,
       "This isn't a copy Orvane supports. It needs Ravenfall II for Xbox 360, World release (media ID 5A3C9E17): "
       "the disc sold outside Japan, or its Games on Demand version."},
  };
  // Source and path are compared for refusals too, since those must still say which image they are
  // about.
  for (const Case& c : cases) {
    const Verdict v = Verify(c.root, digests);
    EXPECT_EQ(v.ok, c.ok) << c.name;
    EXPECT_EQ(v.message, c.message) << c.name;
    EXPECT_EQ(v.source, GameSource::DiscImage) << c.name;
    EXPECT_EQ(v.path, "game.iso") << c.name;
  }
}

TEST(VerifyImageExecutable, ReportsUnreadableImages) {
  // Long enough to contain the descriptor at 0x10000, so what is missing is the magic, not the
  // bytes.
  MemoryImage blank(std::string(0x20000, '\0'));
  EXPECT_EQ(VerifyImageExecutable(DiscVerdict(), blank, "disc image").message, "Game file system not found.");

  // The listing is intact but the executable's data lies past the end of what can be read.
  const XdvdfsWriter writer(Dir("", {File("default.xex", std::string(5000, 'X'))}));
  std::string bytes = writer.Image();
  // The file has 5000 bytes from its start sector on; keeping 4999 of them leaves the read one
  // byte short.
  bytes.resize(std::uint64_t{writer.root().children.at(0).start_sector} * 2048 + 4999);
  MemoryImage cut(bytes);
  EXPECT_EQ(VerifyImageExecutable(DiscVerdict(), cut, "disc image").message,
            "Reading default.xex failed: the game data is damaged or incomplete.");
}

// The image's default.xex claims 512 MiB and one byte; it carries the supported media ID, so
// reading it would give the "modified" text. It is refused before its data is read.
TEST(VerifyImageExecutable, RefusesAnExecutableLargerThan512MiBUnread) {
  testing_support::XdvdfsNode xex = File("default.xex", "");
  xex.start_sector = 40;
  const std::uint64_t size = (512ull << 20) + 1;
  // The image reaches exactly to the end of the claimed data, so the refusal can't come from data
  // lying past the end.
  testing_support::SparseImage image(40 * 2048 + size);
  std::string table = testing_support::DirectoryTable(Dir("", {xex}));
  // 512 MiB plus one is 0x20000001, stored little-endian as 01 00 00 20. The explicit length 4 is
  // needed because the literal contains zero bytes.
  table.replace(8, 4, std::string("\x01\0\0\x20", 4));  // the entry's size field
  // The descriptor is borrowed from an empty volume; the table placed at sector 33 is found only
  // if that descriptor points there.
  image.Put(0x10000, XdvdfsWriter(Dir("", {})).Image().substr(0x10000, 32));
  image.Put(33 * 2048, table);
  image.Put(40 * 2048, testing_support::BuildXex({}));
  const Verdict v = VerifyImageExecutable(DiscVerdict(), image, "disc image");
  EXPECT_FALSE(v.ok);
  EXPECT_EQ(v.message,
            "This isn't a copy Orvane supports. It needs Ravenfall II for Xbox 360, World release (media ID 5A3C9E17): "
            "the disc sold outside Japan, or its Games on Demand version.");
  // A fourth read would mean the executable's data was touched.
  EXPECT_EQ(image.reads(), 3);  // the descriptor, the root table's last byte, the root table
}

}  // namespace
}  // namespace launcher
