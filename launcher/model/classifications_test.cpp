/*
 * Runs real classification tasks on files in a temporary folder and checks where their results end
 * up. Two tests go through Add and CollectAll and then look at the slots; the last one reads the
 * futures itself to compare each result with its own input. The packages are built by the
 * fixtures, so no game content is needed.
 */
#include "launcher/model/classifications.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "testing/content_fixtures.h"
#include "testing/temp_dir.h"
#include "testing/xex_builder.h"

namespace launcher {
namespace {

using testing_support::DlcPackage;
using testing_support::GamePackage;
using testing_support::TempDir;
using testing_support::WriteFile;

// Files written under this name hold the default DlcPackage(), which the tests expect in DLC row
// 0.
const std::string kMissionModeFile = "3B7E91C0D24F6A85E1907BC3D5A2F84E6C19B07A2D";

// Collects like the frame loop does until nothing is pending. The deadline only guards against a
// hang; it is no speed goal.
std::vector<Verdict> CollectAll(LauncherModel& model) {
  std::vector<Verdict> unplaced;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!model.pending.empty() && std::chrono::steady_clock::now() < deadline) {
    // The loop's range is a member of the returned temporary, which keeps the whole Collected
    // alive until the loop ends. The dlc_packs of each round are not looked at.
    for (Verdict& v : CollectClassifications(model).unplaced) unplaced.push_back(std::move(v));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(model.pending.empty());
  return unplaced;
}

// Five inputs cover the outcomes: a refused game and a refused title update each fill their slot,
// one DLC package fills row 0, and two results fit nowhere.
TEST(Classifications, ResultsLandInTheirSlots) {
  TempDir dir;
  WriteFile(dir / "game" / "default.xex", "XEX");
  WriteFile(dir / "tu.bin", GamePackage(0x000B0000, u"", 0x1000));
  WriteFile(dir / kMissionModeFile, DlcPackage());
  WriteFile(dir / "other game dlc", [] {
    testing_support::StfsSpec spec;
    spec.title_id = 7;
    return testing_support::BuildStfsHeader(spec);
  }());
  WriteFile(dir / "notes.txt", "hi");

  LauncherModel model;
  for (const char* name : {"game", "tu.bin", "notes.txt", "other game dlc"}) Add(model, dir / name, false);
  Add(model, dir / kMissionModeFile, false);
  EXPECT_EQ(model.pending.size(), 5u);
  const std::vector<Verdict> unplaced = CollectAll(model);

  ASSERT_TRUE(model.game_slot.has_value());
  EXPECT_FALSE(model.game_slot->ok);  // refused games still fill the slot
  EXPECT_EQ(model.game_slot->path, dir / "game");
  ASSERT_TRUE(model.update_slot.has_value());
  EXPECT_FALSE(model.update_slot->ok);
  EXPECT_TRUE(model.dlc_state.dlc[0].ok);
  EXPECT_EQ(model.dlc_state.dlc[0].path, dir / kMissionModeFile);
  // Only the number is checked: tasks may finish in different polling rounds, so the order of the
  // two is not fixed.
  ASSERT_EQ(unplaced.size(), 2u);  // the text file and the refused DLC package
}

TEST(Classifications, DlcFolderScanReplacesTheWholeDlcState) {
  TempDir dir;
  std::filesystem::create_directories(dir / "empty");
  LauncherModel model;
  // Filled beforehand so that a scan which merged into the old state, rather than replacing it,
  // would leave row 2 or the note behind.
  model.dlc_state.dlc[2].ok = true;
  model.dlc_state.notes.push_back("old note");
  Add(model, dir / "empty", true);
  CollectAll(model);
  EXPECT_EQ(model.dlc_state.folder, dir / "empty");
  EXPECT_FALSE(model.dlc_state.dlc[2].ok);
  EXPECT_TRUE(model.dlc_state.notes.empty());
  EXPECT_FALSE(model.game_slot.has_value());
}

// Many classifications at once, each of its own folder: every result matches its own input.
TEST(Classifications, ConcurrentClassificationsShareNothing) {
  TempDir dir;
  constexpr int kCount = 8;
  for (int i = 0; i < kCount; ++i) {
    const std::filesystem::path folder = dir / ("dlc " + std::to_string(i));
    WriteFile(folder / kMissionModeFile, DlcPackage());
    WriteFile(folder / "x" / "costume", DlcPackage(u"Ashen"));
    // The folder number is appended as one character, so kCount must stay at 10 or below for the
    // name to match std::to_string in the expected note.
    WriteFile(folder / "x" / "unknown", DlcPackage(u"Folder " + std::u16string(1, char16_t(u'0' + i))));
  }
  LauncherModel model;
  // Odd folders are added without asking for a scan, yet the loop below expects one for all of
  // them: a folder with this content is scanned either way.
  for (int i = 0; i < kCount; ++i) Add(model, dir / ("dlc " + std::to_string(i)), i % 2 == 0);
  int index = 0;
  for (PendingClassification& entry : model.pending) {
    // Taken straight from the future, since CollectClassifications would let each scan overwrite
    // the one before it in the single dlc_state. get() waits for the task, so no polling is
    // needed.
    const Routed routed = entry.result.get();
    const std::filesystem::path folder = dir / ("dlc " + std::to_string(index));
    EXPECT_EQ(entry.path, folder);
    EXPECT_TRUE(routed.scanned);
    EXPECT_EQ(routed.scan.folder, folder);
    EXPECT_EQ(routed.scan.dlc[0].path, folder / kMissionModeFile);
    EXPECT_EQ(routed.scan.dlc[1].path, folder / "x" / "costume");
    ASSERT_EQ(routed.scan.notes.size(), 1u);
    EXPECT_EQ(routed.scan.notes[0],
              "unknown: Unknown Ravenfall II content \"Folder " + std::to_string(index) + "\" - not used.");
    ++index;
  }
  EXPECT_EQ(index, kCount);
}

}  // namespace
}  // namespace launcher
