/*
 * Runs IdentifyPackage on package headers written to a temporary folder and checks the kind, slot
 * and exact message of each verdict. The Dlc and TitleUpdate helpers describe a package, Write
 * puts it on disk, and Identify reads its header back and judges it, so header parsing is
 * exercised along the way. Games on Demand is covered only up to the title ID refusal.
 */
#include "launcher/content/identify_package.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/content_fixtures.h"
#include "testing/digest.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::StfsSpec;
using testing_support::TempDir;

// Spelled out rather than taken from game_identity.h, so a change to the names there fails these
// tests.
const std::string kTu2 = "TU_3K7W2PX_000000G000000.00000000000G4";
const std::string kTu3 = "TU_3K7W2PX_000000G000000.00000000000O4";

// Keeps the bytes beside the path, so a test can compute the digest of exactly what it wrote.
struct Written {
  std::filesystem::path path;
  std::string bytes;
};

Written Write(const TempDir& dir, const std::string& name, const StfsSpec& spec) {
  Written w{dir / name, testing_support::BuildStfsHeader(spec)};
  testing_support::WriteFile(w.path, w.bytes);
  return w;
}

Verdict Identify(const Written& w, const ExpectedDigests& digests = {}) {
  return IdentifyPackage(w.path, ReadPackageHeader(w.path), digests);
}

// The default title ID is the game's own; a test passes another to get the refusal for a different
// game.
StfsSpec Dlc(const std::u16string& name, std::uint32_t title_id = 0x4B530E29) {
  StfsSpec spec;
  spec.content_type = 0x00000002;
  spec.display_name = name;
  spec.title_id = title_id;
  return spec;
}

// A display name matches when it is the start of a row's name, with exact case. "Night" finds row
// 2, "mission" fails on its first letter, and "Mission Mode Deluxe" fails because it is longer
// than the row's name.
TEST(IdentifyPackage, PlacesDlcByFileNameThenByDisplayNamePrefix) {
  struct Case {
    const char* file_name;
    std::u16string display_name;
    std::int32_t row;
    std::string message;
  } cases[] = {
      {"0d9e4b7a21c6f83e5b0a9d7c4e1f26b83a07d5c9f1", u"", 2, "Night Strider Vesk costume - verified."},
      // The file name wins over a display name that points elsewhere.
      {"3B7E91C0D24F6A85E1907BC3D5A2F84E6C19B07A2D", u"Alloy", 0, "Mission Mode - verified."},
      {"renamed.bin", u"Ashen Vesk costume", 1, "Ashen Vesk costume - verified."},
      {"renamed.bin", u"Night", 2, "Night Strider Vesk costume - verified."},
      {"renamed.bin", u"M", 0, "Mission Mode - verified."},
      // "Ashen" and "Alloy" both begin with A: the last matching row wins.
      {"renamed.bin", u"A", 3, "Alloy Vesk costume - verified."},
      {"renamed.bin", u"", -1, "Unknown Ravenfall II content \"\" - not used."},
      {"renamed.bin", u"mission", -1, "Unknown Ravenfall II content \"mission\" - not used."},
      {"renamed.bin", u"Mission Mode Deluxe", -1, "Unknown Ravenfall II content \"Mission Mode Deluxe\" - not used."},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const Written w = Write(dir, c.file_name, Dlc(c.display_name));
    const Verdict v = Identify(w);
    EXPECT_EQ(v.kind, ContentKind::Dlc) << c.message;
    // Row -1 stands for a refusal, so one number gives the expected value of both ok and dlc_slot.
    EXPECT_EQ(v.ok, c.row >= 0) << c.message;
    EXPECT_EQ(v.dlc_slot, c.row) << c.message;
    EXPECT_EQ(v.message, c.message);
    EXPECT_EQ(v.path, w.path);
  }
}

TEST(IdentifyPackage, RefusesPackagesOfOtherGamesAndTypes) {
  StfsSpec other_type;
  // Type 1 is none of the handled content types, so this package reaches the default case and its
  // kind stays None.
  other_type.content_type = 1;
  StfsSpec tu_other_game;
  tu_other_game.content_type = 0x000B0000;
  tu_other_game.title_id = 0x0000ABCD;
  // The title ID is refused before the package is opened, so a header without any game data is
  // enough here.
  StfsSpec god_other_game;
  god_other_game.content_type = 0x00007000;
  god_other_game.title_id = 0x0000ABCD;
  struct Case {
    StfsSpec spec;
    ContentKind kind;
    std::string message;
  } cases[] = {
      {Dlc(u"Mission Mode", 0x12345678), ContentKind::Dlc,
       "This downloadable content is for a different game (title ID 12345678)."},
      {other_type, ContentKind::None,
       "This Xbox 360 package (type 00000001) is not the game, Title Update #2 or Ravenfall II DLC."},
      {tu_other_game, ContentKind::TitleUpdate,
       "This title update is for a different game (title ID 0000ABCD). You need " + kTu2 + "."},
      {god_other_game, ContentKind::Game,
       "This Games on Demand package is a different game (title ID 0000ABCD). Use Ravenfall II's package "
       "7D31A0F2C4B98E6650D2."},
  };
  for (const Case& c : cases) {
    TempDir dir;
    // The file name is that of DLC row 0 in all cases. The DLC package with a foreign title ID
    // must still be refused, which shows that the title ID is checked before the name.
    const Verdict v = Identify(Write(dir, "3B7E91C0D24F6A85E1907BC3D5A2F84E6C19B07A2D", c.spec));
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.kind, c.kind);
    EXPECT_EQ(v.dlc_slot, -1);
    EXPECT_EQ(v.message, c.message);
  }
}

// Leaves the title ID at the fixture's default, which has to be the game's for the media ID and
// digest checks to be reached.
StfsSpec TitleUpdate(const std::u16string& name, std::uint32_t media_id = 0x5A3C9E17) {
  StfsSpec spec;
  spec.content_type = 0x000B0000;
  spec.media_id = media_id;
  spec.display_name = name;
  return spec;
}

// The first package has no display name and gets the fixed success text; the second is accepted
// under a file name of "renamed" and its message quotes the display name.
TEST(IdentifyPackage, AcceptsTitleUpdate2ByDigestOnly) {
  TempDir dir;
  const Written unnamed = Write(dir, kTu2, TitleUpdate(u""));
  ExpectedDigests digests;
  digests.title_update = testing_support::DigestOf(unnamed.bytes);
  Verdict v = Identify(unnamed, digests);
  EXPECT_TRUE(v.ok);
  EXPECT_EQ(v.kind, ContentKind::TitleUpdate);
  EXPECT_EQ(v.message, "Title Update #2 - verified.");

  const Written named = Write(dir, "renamed", TitleUpdate(u"Title Update 2"));
  // The display name is part of the file's bytes, so this package needs a digest of its own.
  digests.title_update = testing_support::DigestOf(named.bytes);
  v = Identify(named, digests);
  EXPECT_TRUE(v.ok);
  EXPECT_EQ(v.message, "Title Update 2 - verified.");

  // The same file without a configured digest is refused.
  digests.title_update.clear();
  EXPECT_FALSE(Identify(named, digests).ok);
}

// Title Update #3 is recognised by "#3" in the display name or by its file name in lowercase,
// while a lone "#" is not enough. The last two rows have other media IDs, and that refusal comes
// first even when the display name says "#3".
TEST(IdentifyPackage, WordsEachTitleUpdateRefusal) {
  const std::string tu3_text =
      "This is Title Update #3. Orvane is built for Title Update #2 (" + kTu2 + ") - use that file instead.";
  const std::string modified_text =
      "This isn't the original Title Update #2 file (it may be modified or damaged). You need " + kTu2 + ".";
  struct Case {
    std::string file_name;
    StfsSpec spec;
    std::string message;
  } cases[] = {
      {kTu2, TitleUpdate(u"Title Update 2"), modified_text},
      {kTu2, TitleUpdate(u"Title Update #3"), tu3_text},
      {"tu_3k7w2px_000000g000000.00000000000o4", TitleUpdate(u"Title Update"), tu3_text},
      {kTu2, TitleUpdate(u"#"), modified_text},
      {kTu2, TitleUpdate(u"", 0xB4D2071A),
       "This title update is for the Japanese release (\"Re-sign\" updates). Orvane needs Title Update #2 for the "
       "World release: " +
           kTu2 + "."},
      {kTu2, TitleUpdate(u"Title Update #3", 0x00000001),
       "This title update is for another version of the game (media ID 00000001). You need Title Update #2: " + kTu2 +
           "."},
  };
  ExpectedDigests digests;
  // Well formed but computed from other content, so the rows with the supported media ID fail on
  // the comparison itself.
  digests.title_update = testing_support::DigestOf("the real title update");
  for (const Case& c : cases) {
    TempDir dir;
    const Verdict v = Identify(Write(dir, c.file_name, c.spec), digests);
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.kind, ContentKind::TitleUpdate);
    EXPECT_EQ(v.message, c.message);
  }
}

// The display name field holds 64 units; what follows it (the next language's name) is not part
// of it, even when no zero unit ends the first name.
TEST(IdentifyPackage, QuotesAtMostSixtyFourUnitsOfTheDisplayName) {
  TempDir dir;
  const std::u16string name = u"Mission Mode Deluxe Edition with every costume, stage and weapon!";
  // Guards the fixture: with 64 units or fewer, nothing of the name would be cut. The exclamation
  // mark is the 65th unit, so the expected message ends at "weapon", without it and without " and
  // more".
  ASSERT_EQ(name.size(), 65u);
  const Verdict v = Identify(Write(dir, "renamed.bin", Dlc(name + u" and more")));
  EXPECT_EQ(v.message,
            "Unknown Ravenfall II content \"Mission Mode Deluxe Edition with every costume, stage and weapon\" - not "
            "used.");
}

}  // namespace
}  // namespace launcher
