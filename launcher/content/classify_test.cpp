/*
 * Tests the DLC search and the classification around it on small files built in a temporary
 * folder. The ScanDlcFolder tests fix which packages fill one of the four rows, which leave a note
 * and which are passed over. The Classify tests then check when that search runs and when its
 * result counts, which the scanned flag tells, against the path's own verdict in item. The DLC
 * step's variant is checked as a table of cases, and the last test covers exceptions thrown during
 * a classification.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "launcher/content/classify.h"
#include "launcher/content/dlc_scan.h"
#include "testing/content_fixtures.h"
#include "testing/digest.h"
#include "testing/temp_dir.h"
#include "testing/xex_builder.h"

namespace launcher {
namespace {

using testing_support::DlcPackage;
using testing_support::GamePackage;
using testing_support::StfsSpec;
using testing_support::TempDir;
using testing_support::WriteFile;

// The tests store the same DlcPackage() under both names and expect row 0 for this one and row 3
// for kAlloyFile, so here the file name picks the row. Packages under other names are given a
// title to be matched by.
const std::string kMissionModeFile = "3B7E91C0D24F6A85E1907BC3D5A2F84E6C19B07A2D";
const std::string kAlloyFile = "C28A5E0F7D3B91A64E8C2F07B5D9A13E6C0F48B27D";

TEST(ScanDlcFolder, FillsRowsAndNotesWithinBounds) {
  TempDir dir;
  WriteFile(dir / kMissionModeFile, DlcPackage());
  WriteFile(dir / "a" / "b" / "costume", DlcPackage(u"Alloy Vesk costume"));
  // "costume" lies at depth 2 and is found; this one lies at depth 3 and must not be. The
  // 4095-byte "small" carries the same title, so one of the rows checked as empty would fill if
  // either were accepted.
  WriteFile(dir / "a" / "b" / "c" / "too deep", DlcPackage(u"Ashen Vesk costume"));
  WriteFile(dir / "small", DlcPackage(u"Ashen Vesk costume", 4095));
  WriteFile(dir / "title update", GamePackage(0x000B0000, u"Title Update 2"));
  WriteFile(dir / "readme.txt", std::string(5000, 'x'));
  StfsSpec other_game;
  other_game.title_id = 0x11112222;
  WriteFile(dir / "other", testing_support::BuildStfsHeader(other_game));
  WriteFile(dir / "unknown", DlcPackage(u"Bonus"));

  const DlcScan scan = ScanDlcFolder(dir.path());
  EXPECT_EQ(scan.folder, dir.path());
  EXPECT_TRUE(scan.dlc[0].ok);
  EXPECT_EQ(scan.dlc[0].path, dir / kMissionModeFile);
  EXPECT_FALSE(scan.dlc[1].ok);
  EXPECT_FALSE(scan.dlc[2].ok);
  EXPECT_TRUE(scan.dlc[3].ok);
  EXPECT_EQ(scan.dlc[3].message, "Alloy Vesk costume - verified.");
  // The comparison is exact: the title update, the text file and the short package must leave no
  // note, and the notes come in name order.
  const std::vector<std::string> notes = {
      "other: This downloadable content is for a different game (title ID 11112222).",
      "unknown: Unknown Ravenfall II content \"Bonus\" - not used.",
  };
  EXPECT_EQ(scan.notes, notes);
}

// Both titles belong to row 0. "2 second" sorts after "1 first", so its package replaces the
// earlier one, and the replacement leaves no note.
TEST(ScanDlcFolder, LaterPackageForTheSameRowWins) {
  TempDir dir;
  WriteFile(dir / "1 first", DlcPackage(u"Mission"));
  WriteFile(dir / "2 second" / "package", DlcPackage(u"Mission Mode"));
  const DlcScan scan = ScanDlcFolder(dir.path());
  EXPECT_EQ(scan.dlc[0].path, dir / "2 second" / "package");
  EXPECT_TRUE(scan.notes.empty());
}

// ClassifyPath returns as soon as Route calls the folder a Game, accepted or not, so the DLC
// package beside default.xex never fills row 0.
TEST(Classify, RefusedGameFolderIsNotSearchedForDlc) {
  TempDir dir;
  WriteFile(dir / "default.xex", testing_support::BuildXex({}));
  WriteFile(dir / kMissionModeFile, DlcPackage());
  const Routed routed = Classify(dir.path(), false, ExpectedDigests{"", ""});
  EXPECT_EQ(routed.item.kind, ContentKind::Game);
  EXPECT_FALSE(routed.item.ok);
  EXPECT_FALSE(routed.scanned);
  EXPECT_FALSE(routed.scan.dlc[0].ok);
}

// Nobody asked for a DLC search here; the one accepted row is enough to set scanned.
TEST(Classify, FolderWithOnlyDlcCountsAsItsScan) {
  TempDir dir;
  WriteFile(dir / "dlc" / kAlloyFile, DlcPackage());
  const Routed routed = Classify(dir.path(), false);
  EXPECT_TRUE(routed.scanned);
  EXPECT_TRUE(routed.scan.dlc[3].ok);
  EXPECT_EQ(routed.scan.folder, dir.path());
}

// The search does run on this folder, but with no accepted row and no note scanned stays false,
// and the message from Route is the one that counts.
TEST(Classify, FolderWithNeitherKeepsItsOwnVerdict) {
  TempDir dir;
  WriteFile(dir / "readme.txt", "nothing");
  const Routed routed = Classify(dir.path(), false);
  EXPECT_FALSE(routed.scanned);
  EXPECT_EQ(routed.item.message,
            "This folder holds no Ravenfall II game files (no default.xex and no Games on Demand package "
            "7D31A0F2C4B98E6650D2).");
}

TEST(Classify, DlcPickerAlwaysCountsItsScan) {
  TempDir dir;
  std::filesystem::create_directories(dir / "empty");
  // Passing true skips Route and sets scanned whatever the search finds.
  Routed routed = Classify(dir / "empty", true);
  EXPECT_TRUE(routed.scanned);
  for (const Verdict& v : routed.scan.dlc) EXPECT_FALSE(v.ok);
  EXPECT_TRUE(routed.scan.notes.empty());
  // A file picked as a DLC folder finds nothing.
  WriteFile(dir / kMissionModeFile, DlcPackage());
  routed = Classify(dir / kMissionModeFile, true);
  EXPECT_TRUE(routed.scanned);
  EXPECT_FALSE(routed.scan.dlc[0].ok);
}

// Without a DLC request, anything that is not a real folder returns right after Route, so the
// package is reported in item with its slot and not in a scan row.
TEST(Classify, FileDropIsNeverScanned) {
  TempDir dir;
  WriteFile(dir / kMissionModeFile, DlcPackage());
  const Routed routed = Classify(dir / kMissionModeFile, false);
  EXPECT_FALSE(routed.scanned);
  EXPECT_TRUE(routed.item.ok);
  EXPECT_EQ(routed.item.dlc_slot, 0);
}

// On the wizard's DLC step a dropped folder is a DLC folder, unless it is the accepted game.
TEST(ClassifyOnDlcStep, FoldersAreSearchedForDlcUnlessTheyAreTheAcceptedGame) {
  TempDir dir;
  const std::string xex = testing_support::BuildXex({});
  WriteFile(dir / "game" / "default.xex", xex);
  WriteFile(dir / "packs" / "sub" / kAlloyFile, DlcPackage());
  std::filesystem::create_directories(dir / "empty");
  WriteFile(dir / kMissionModeFile, DlcPackage());
  // Computed from the very bytes written to default.xex, so the same "game" folder is accepted
  // with these digests and refused in the case that passes others.
  const ExpectedDigests accepting{testing_support::DigestOf(xex), ""};
  struct Case {
    std::filesystem::path path;
    ExpectedDigests digests;
    bool scanned;
    ContentKind kind;  // of the item, when not scanned
    int row;           // of the scan or the item that is filled; -1 for none
  };
  const Case cases[] = {
      {dir / "empty", {}, true, ContentKind::None, -1},  // clears the rows: "No Ravenfall II DLC in this folder"
      {dir / "packs", {}, true, ContentKind::None, 3},          {dir / "game", accepting, false, ContentKind::Game, -1},
      {dir / "game", {"", ""}, true, ContentKind::None, -1},  // a refused game folder holds no DLC either
      {dir / kMissionModeFile, {}, false, ContentKind::Dlc, 0},
  };
  for (const Case& c : cases) {
    const Routed routed = ClassifyOnDlcStep(c.path, c.digests);
    EXPECT_EQ(routed.scanned, c.scanned) << c.path;
    // A scanned result may still carry the item that Route filled, as for the refused game, so
    // item is compared only when nothing was scanned.
    if (c.scanned) {
      EXPECT_EQ(routed.scan.folder, c.path);
      // With row 3 only the last of the four may be ok; with -1 none may, since no index equals
      // it.
      for (int row = 0; row < 4; ++row) EXPECT_EQ(routed.scan.dlc[row].ok, row == c.row) << c.path << " " << row;
    } else {
      EXPECT_EQ(routed.item.kind, c.kind) << c.path;
      EXPECT_TRUE(routed.item.ok) << c.path;
      EXPECT_EQ(routed.item.dlc_slot, c.row) << c.path;
    }
  }
}

// An exception's own words (std::bad_alloc, say) are nothing a player can act on.
TEST(Classify, AnExceptionBecomesARefusalThePlayerCanActOn) {
  const char* const kRefusal = "Checking this file failed. Try again, or choose another copy.";
  // The lambda only throws, so its return type must be written out: deduced as void, it would not
  // convert to std::function<Routed()>.
  const Routed routed =
      GuardClassification("game.iso", []() -> Routed { throw std::runtime_error("std::bad_alloc deep inside"); });
  EXPECT_EQ(routed.item.message, kRefusal);
  EXPECT_EQ(routed.item.path, "game.iso");
  EXPECT_FALSE(routed.item.ok);
  EXPECT_FALSE(routed.scanned);
  // An int is no std::exception, so this one reaches the catch-all handler, which must give the
  // same refusal.
  EXPECT_EQ(GuardClassification("x", []() -> Routed { throw 42; }).item.message, kRefusal);
}

}  // namespace
}  // namespace launcher
