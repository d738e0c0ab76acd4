// The game step on real files: disc images, Games on Demand packages and folders written by our
// builders, extracted or copied into a temporary install folder. Free space and the expected
// digest are the step's seams (fake services); hashing is real and recorded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "launcher/content/game_folder.h"
#include "launcher/pipeline/pipeline.h"
#include "launcher/platform/utf8.h"
#include "launcher/steps/all_steps.h"
#include "testing/fake_step_services.h"
#include "testing/fixture_game.h"
#include "testing/folder_tree.h"
#include "testing/svod_writer.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing::HasSubstr;
using testing::StartsWith;
using testing_support::Dir;
using testing_support::File;
using testing_support::FolderTree;
using testing_support::PatternFile;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;
using testing_support::XdvdfsNode;
using testing_support::XdvdfsWriter;

// The fixture game, small: default.xex, files in folders, one file in a nested folder.
XdvdfsNode SmallGame() { return testing_support::FixtureGameTree(3u << 20); }

// One way the game reaches the step: the verdict's source and how its files are written there.
struct SourceCase {
  const char* name;
  GameSource source;
  std::filesystem::path (*write)(const XdvdfsNode& tree, const std::filesystem::path& folder);
};

std::filesystem::path WriteImage(const XdvdfsNode& tree, const std::filesystem::path& folder) {
  XdvdfsWriter(tree).WriteDiscImage(folder / "game.iso", 0x02080000);
  return folder / "game.iso";
}

std::filesystem::path WritePackage(const XdvdfsNode& tree, const std::filesystem::path& folder) {
  testing_support::WriteGodPackage(XdvdfsWriter(tree), folder / "4D5307E6", testing_support::SvodLayout::kEnhanced);
  return folder / "4D5307E6";
}

std::filesystem::path WriteFolder(const XdvdfsNode& tree, const std::filesystem::path& folder) {
  testing_support::WriteTreeAsFolder(tree, folder / "disc");
  return folder / "disc";
}

void PrintTo(const SourceCase& source, std::ostream* out) { *out << source.name; }

const SourceCase kSources[] = {
    {"DiscImage", GameSource::DiscImage, WriteImage},
    {"GamesOnDemand", GameSource::GamesOnDemand, WritePackage},
    {"ExtractedFolder", GameSource::ExtractedFolder, WriteFolder},
    // A verdict that never named its source but has a path: the path is a disc image.
    {"NoSourceNamed", GameSource::None, WriteImage},
};

class GameStepTest : public ::testing::Test {
 protected:
  GameStepTest() : pipeline_(StepTable{}) {
    request_.install_dir = temp_ / "install";
    services_ = fake_.Services();
    services_.digests = testing_support::FixtureDigests();
  }

  void UseSource(const SourceCase& source, const XdvdfsNode& tree) {
    request_.game.kind = ContentKind::Game;
    request_.game.source = source.source;
    std::filesystem::create_directories(temp_ / "source");
    request_.game.path = source.write(tree, temp_ / "source");
  }

  bool RunStep() { return GameStep(request_, pipeline_, services_); }
  StepStatus Row() const { return pipeline_.CopySteps()[kGameStep]; }
  std::filesystem::path Game() const { return temp_ / "install" / "game"; }
  std::size_t Hashes() const { return fake_.Calls().hashes.size(); }

  // The game folder as a tree, without the marker.
  std::map<std::string, std::string> GameFiles() const {
    std::map<std::string, std::string> tree = FolderTree(Game());
    tree.erase(".orvane-extracted");
    return tree;
  }
  // The tree as a player's copied folder would hold it.
  std::map<std::string, std::string> Expected(const XdvdfsNode& tree) const {
    testing_support::WriteTreeAsFolder(tree, temp_ / "expected");
    return FolderTree(temp_ / "expected");
  }

  TempDir temp_;
  testing_support::FakeStepServices fake_;
  StepServices services_;
  BuildRequest request_;
  Pipeline pipeline_;  // the reporter; it never starts a run here
};

class GameStepSources : public GameStepTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(GameStepSources, PlacesTheGameAndASecondBuildSkipsWithoutOpeningTheSource) {
  const XdvdfsNode tree = SmallGame();
  UseSource(GetParam(), tree);
  ASSERT_TRUE(RunStep()) << pipeline_.CopyError();
  EXPECT_EQ(Row().state, StepState::Done);
  EXPECT_EQ(Row().progress, 1.0f);
  EXPECT_EQ(GameFiles(), Expected(tree));
  EXPECT_EQ(ReadFile(Game() / ".orvane-extracted"), kExtractedMarkerText);
  EXPECT_EQ(fake_.Calls().hashes, std::vector<std::filesystem::path>{Game() / "default.xex"});
  const std::vector<std::string> log = pipeline_.CopyLogTail(100);
  const bool extracted = GetParam().source != GameSource::ExtractedFolder;
  EXPECT_EQ(log, extracted ? std::vector<std::string>{"Extracting " + PathToUtf8(request_.game.path)}
                           : std::vector<std::string>{});

  std::filesystem::remove_all(temp_ / "source");
  ASSERT_TRUE(RunStep());
  EXPECT_EQ(Row().state, StepState::Skipped);
  EXPECT_EQ(Row().detail, "Already extracted.");
  EXPECT_EQ(Hashes(), 1u);
}

// An interrupted run left every file but the marker (and one file cut short): the rerun writes
// only that one, and hashes only default.xex.
TEST_P(GameStepSources, WithoutTheMarkerARerunRewritesOnlyFilesOfAnotherSize) {
  const XdvdfsNode tree = SmallGame();
  UseSource(GetParam(), tree);
  ASSERT_TRUE(RunStep()) << pipeline_.CopyError();
  std::filesystem::remove(Game() / ".orvane-extracted");
  const std::filesystem::path cut = Game() / "media" / "level2.pak";
  std::filesystem::resize_file(cut, 1000);
  const auto long_ago = std::filesystem::last_write_time(cut) - std::chrono::hours(48);
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Game())) {
    if (!entry.is_regular_file()) continue;
    std::filesystem::last_write_time(entry.path(), long_ago);
    files.push_back(entry.path());
  }
  ASSERT_EQ(files.size(), 6u);

  ASSERT_TRUE(RunStep()) << pipeline_.CopyError();
  EXPECT_EQ(Row().state, StepState::Done);
  EXPECT_EQ(GameFiles(), Expected(tree));
  for (const std::filesystem::path& file : files) {
    EXPECT_EQ(std::filesystem::last_write_time(file) == long_ago, file != cut) << file;
  }
  EXPECT_EQ(fake_.Calls().hashes, (std::vector<std::filesystem::path>{Game() / "default.xex", Game() / "default.xex"}));
  EXPECT_TRUE(std::filesystem::exists(Game() / ".orvane-extracted"));
}

// The marker is ours alone: a source that brings one (an old install's game folder, a crafted
// image) and whose executable does not check out must not leave the game folder looking done.
TEST_P(GameStepSources, AReplacedExecutableFailsAndNoMarkerIsLeftEvenIfTheSourceBringsOne) {
  XdvdfsNode tree = SmallGame();
  tree.children[0] = File("default.xex", testing_support::FixtureExecutable() + "changed");
  tree.children.push_back(File(".orvane-extracted", "ok\n"));
  UseSource(GetParam(), tree);
  EXPECT_FALSE(RunStep());
  EXPECT_EQ(Row().state, StepState::Failed);
  EXPECT_EQ(Row().detail,
            "The extracted default.xex does not match the supported version - the source files may be damaged.");
  EXPECT_TRUE(std::filesystem::exists(Game() / "readme.txt"));
  EXPECT_FALSE(std::filesystem::exists(Game() / ".orvane-extracted"));
}

INSTANTIATE_TEST_SUITE_P(GameStep, GameStepSources, ::testing::ValuesIn(kSources),
                         [](const ::testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.name); });

TEST_F(GameStepTest, FreeSpaceOfExactlySixteenGigabytesIsEnough) {
  UseSource(kSources[0], SmallGame());
  fake_.free_bytes = 15'999'999'999;
  EXPECT_FALSE(RunStep());
  EXPECT_EQ(Row().detail, "Not enough free space in " + PathToUtf8(request_.install_dir) +
                              ": the game and the build need about 16.0 GB (16.0 GB free).");
  EXPECT_FALSE(std::filesystem::exists(Game()));
  fake_.free_bytes = 3'210'000'000;
  EXPECT_FALSE(RunStep());
  EXPECT_THAT(Row().detail, HasSubstr("need about 16.0 GB (3.2 GB free)."));

  fake_.free_bytes = 16'000'000'000;
  EXPECT_TRUE(RunStep()) << pipeline_.CopyError();
}

TEST_F(GameStepTest, NoGamePathAndNoCompleteExtractionNamesTheGameFolder) {
  const std::string missing =
      "The game files in " + PathToUtf8(Game()) + " are missing. Add your game files again and build.";
  EXPECT_FALSE(RunStep());
  EXPECT_EQ(Row().state, StepState::Failed);
  EXPECT_EQ(Row().detail, missing);
  // The marker alone is not a game.
  WriteFile(Game() / ".orvane-extracted", "ok\n");
  EXPECT_FALSE(RunStep());
  EXPECT_EQ(Row().detail, missing);
}

TEST_F(GameStepTest, ASourceThatCannotBeOpenedFailsWithTheReadersText) {
  WriteFile(temp_ / "notes.iso", std::string(0x20000, 'x'));
  request_.game.path = temp_ / "notes.iso";
  request_.game.source = GameSource::DiscImage;
  EXPECT_FALSE(RunStep());
  EXPECT_EQ(Row().detail, "This file is not an Xbox 360 disc image.");

  request_.game.source = GameSource::GamesOnDemand;
  EXPECT_FALSE(RunStep());
  EXPECT_EQ(Row().detail, "The folder \"notes.iso.data\" must be next to the package file (it holds the game data).");
  EXPECT_EQ(Hashes(), 0u);
}

// The folder copy leaves out what begins with "dlc" or "update", exactly so: the disc's own DLC and
// update folders are not the game's, but a "DLC" folder in capitals and a deeper "dlc" are. (Two
// folders: on Windows "dlc" and "DLC" are one.)
TEST_F(GameStepTest, AFolderIsCopiedWithoutItsDlcAndUpdateFolders) {
  const struct {
    XdvdfsNode tree;
    std::vector<std::string> copied;
  } cases[] = {
      {Dir("", {File("default.xex", testing_support::FixtureExecutable()), Dir("dlc", {File("pack", "1")}),
                Dir("update", {File("tu", "2")}), File("updater.txt", "3"), File("dlc.txt", "4"),
                Dir("media", {Dir("dlc", {File("pack", "5")}), File("update.txt", "6")})}),
       {"default.xex", "media", "media/dlc", "media/dlc/pack", "media/update.txt"}},
      {Dir("", {File("default.xex", testing_support::FixtureExecutable()), Dir("DLC", {File("pack", "7")}),
                Dir("Update", {File("tu", "8")})}),
       {"DLC", "DLC/pack", "Update", "Update/tu", "default.xex"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.copied[0]);
    std::filesystem::remove_all(temp_ / "source");
    std::filesystem::remove_all(Game());
    UseSource(kSources[2], c.tree);
    ASSERT_TRUE(RunStep()) << pipeline_.CopyError();
    std::vector<std::string> names;
    for (const auto& [name, what] : GameFiles()) names.push_back(name);
    EXPECT_EQ(names, c.copied);
  }
}

TEST_F(GameStepTest, AFileThatCannotBeCopiedNamesTheSource) {
  UseSource(kSources[2], SmallGame());
  std::filesystem::create_directories(Game() / "readme.txt");  // a folder where the file goes
  EXPECT_FALSE(RunStep());
  EXPECT_EQ(Row().state, StepState::Failed);
  EXPECT_THAT(Row().detail, StartsWith("Copying " + PathToUtf8(request_.game.path / "readme.txt") + " failed: "));
  EXPECT_EQ(pipeline_.CopyError(), Row().detail);
  EXPECT_FALSE(std::filesystem::exists(Game() / ".orvane-extracted"));
}

// A game of 2.5 GB whose big file is a hole in the source, so nothing near that size is written:
// the cancel comes at the first progress report.
class GameStepCancel : public GameStepTest, public ::testing::WithParamInterface<SourceCase>, public PipelineObserver {
 protected:
  static constexpr std::uint64_t kBig = 2'500'000'000;

  void WriteBigSource() {
    request_.game.kind = ContentKind::Game;
    request_.game.source = GetParam().source;
    const XdvdfsNode tree =
        Dir("", {File("default.xex", testing_support::FixtureExecutable()), PatternFile("big.bin", 4096)});
    if (GetParam().source == GameSource::ExtractedFolder) {
      request_.game.path = WriteFolder(tree, temp_.path());
      std::filesystem::resize_file(request_.game.path / "big.bin", kBig);
      return;
    }
    // The image claims kBig bytes for big.bin, which run past its end into a hole.
    const XdvdfsWriter writer(tree);
    std::string image = writer.Image();
    const std::size_t name = image.find(
        "\x07"
        "big.bin",
        XdvdfsWriter::kRootSector * 2048);
    ASSERT_NE(name, std::string::npos);
    for (int i = 0; i < 4; ++i) image[name - 5 + i] = static_cast<char>((kBig >> (8 * i)) & 0xFF);
    request_.game.path = temp_ / "big.iso";
    WriteFile(request_.game.path, image);
    for (const XdvdfsNode& node : writer.root().children) {
      if (node.name == "big.bin") std::filesystem::resize_file(request_.game.path, node.start_sector * 2048ull + kBig);
    }
  }

  void RowChanged(std::size_t index, const StepStatus& row) override {
    if (index == kGameStep && row.progress >= 0.0f) pipeline_.cancel_requested = true;
  }
  void LineLogged(const std::string&) override {}
};

TEST_P(GameStepCancel, LeavesTheRowRunningWithItsProgressAndNoFailure) {
  WriteBigSource();
  pipeline_.SetObserver(this);
  EXPECT_FALSE(RunStep());
  pipeline_.SetObserver(nullptr);
  EXPECT_EQ(Row().state, StepState::Running);
  EXPECT_EQ(Row().detail, "0.0 / 2.5 GB");
  EXPECT_GT(Row().progress, 0.0f);
  EXPECT_LT(Row().progress, 0.01f);
  EXPECT_EQ(pipeline_.CopyError(), "");
  for (const std::string& line : pipeline_.CopyLogTail(100)) EXPECT_THAT(line, testing::Not(StartsWith("ERROR")));
  EXPECT_FALSE(std::filesystem::exists(Game() / ".orvane-extracted"));
  EXPECT_FALSE(std::filesystem::exists(Game() / "big.bin"));
  EXPECT_EQ(Hashes(), 0u);
}

INSTANTIATE_TEST_SUITE_P(GameStep, GameStepCancel, ::testing::Values(kSources[0], kSources[2]),
                         [](const ::testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace launcher
