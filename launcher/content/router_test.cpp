/*
 * Runs Route on real temporary folders and compares kind, source, path and the exact text shown to
 * the player, so a change of wording fails here too. Test helpers build the packages, executables
 * and disc images, and the fixtures take the accepted digest from the bytes they have just built,
 * which lets made-up files pass as the verified game. The cases then vary a name, size, letter
 * case, link or missing folder and expect the matching item or refusal.
 */
#include "launcher/content/router.h"

#include <gtest/gtest.h>

#include <string>
#include <system_error>

#include "launcher/platform/utf8.h"
#include "testing/content_fixtures.h"
#include "testing/digest.h"
#include "testing/svod_writer.h"
#include "testing/temp_dir.h"
#include "testing/xdvdfs_writer.h"
#include "testing/xex_builder.h"

namespace launcher {
namespace {

using testing_support::DlcPackage;
using testing_support::GamePackage;
using testing_support::TempDir;
using testing_support::WriteFile;

// Spelled out rather than built from kGodPackageName, so a change to either the name or the
// sentence fails the tests.
const char* const kNoGameFiles =
    "This folder holds no Ravenfall II game files (no default.xex and no Games on Demand package "
    "7D31A0F2C4B98E6650D2).";
const std::string kGodPackage = "7D31A0F2C4B98E6650D2";

// The name is the last part of the path, without its folder, as RouteFile quotes it.
std::string NotRavenfall(const std::string& name) {
  return "\"" + name +
         "\" is not a Ravenfall II file. Expected the game (7D31A0F2C4B98E6650D2 package, .iso or game folder), "
         "TU_3K7W2PX_000000G000000.00000000000G4 or a DLC package.";
}

// A folder of extracted game files whose default.xex is the one the digests accept.
struct GameFolder {
  // Members are initialised in the order they are declared, so dir must stay above folder, which
  // is built from it.
  TempDir dir;
  std::filesystem::path folder = dir / "Ravenfall II";
  ExpectedDigests digests;
  GameFolder() {
    const std::string xex = testing_support::BuildXex({});
    WriteFile(folder / "default.xex", xex);
    // Taken from the same bytes that were written, so the folder verifies with these digests.
    digests.executable = testing_support::DigestOf(xex);
  }
};

TEST(Route, MissingPathIsNotFound) {
  TempDir dir;
  const std::filesystem::path missing = dir / "nothing here";
  const Verdict v = Route(missing);
  EXPECT_EQ(v.kind, ContentKind::None);
  // This text carries the whole path, where the refusal of an existing file quotes only its name.
  EXPECT_EQ(v.message, "Not found: " + PathToUtf8(missing));
}

TEST(Route, GameFolderAndItsExecutableGiveTheSameVerdict) {
  GameFolder game;
  // The expected path is the folder in both cases, because RouteFile swaps default.xex for its
  // parent before any check.
  for (const std::filesystem::path& dropped : {game.folder, game.folder / "default.xex"}) {
    const Verdict v = Route(dropped, game.digests);
    EXPECT_TRUE(v.ok) << dropped;
    EXPECT_EQ(v.kind, ContentKind::Game);
    EXPECT_EQ(v.source, GameSource::ExtractedFolder);
    EXPECT_EQ(v.path, game.folder);
    EXPECT_EQ(v.message, "Ravenfall II (extracted folder) - verified.");
  }
  // An executable that is not accepted leaves the kind as Game, and the text blames the file, not
  // the release.
  const Verdict refused = Route(game.folder, ExpectedDigests{"", ""});
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.kind, ContentKind::Game);
  EXPECT_EQ(refused.message,
            "This is the right release (media ID 5A3C9E17) but default.xex has been modified or is damaged. Use an "
            "unmodified copy.");
}

// The two verdicts are compared with each other, not with a fixed text, because the result depends
// on the file system. Where letter case matters, the folder has no default.xex and both give the
// no-game text; elsewhere both reach the executable check.
TEST(Route, ExecutableInOtherLetterCaseStandsForItsFolder) {
  TempDir dir;
  WriteFile(dir / "game" / "DEFAULT.XEX", testing_support::BuildXex({}));
  const Verdict folder = Route(dir / "game");
  const Verdict file = Route(dir / "game" / "DEFAULT.XEX");
  EXPECT_EQ(file.kind, folder.kind);
  EXPECT_EQ(file.message, folder.message);
  EXPECT_EQ(file.path, folder.path);
}

TEST(Route, FilesThatAreNothingUsable) {
  TempDir dir;
  WriteFile(dir / "notes.txt", "hello");
  WriteFile(dir / "Default.XEXP", "patch bytes");
  EXPECT_EQ(Route(dir / "notes.txt").message, NotRavenfall("notes.txt"));
  // The bytes are neither a package nor a disc image, so the name decides, in whatever letter
  // case. The kind says what the file belongs to while ok stays false.
  const Verdict patch = Route(dir / "Default.XEXP");
  EXPECT_EQ(patch.kind, ContentKind::TitleUpdate);
  EXPECT_FALSE(patch.ok);
  EXPECT_EQ(patch.message,
            "Please add the title update package itself (TU_3K7W2PX_000000G000000.00000000000G4), not a file "
            "extracted from it.");
  // A folder with nothing of the game.
  std::filesystem::create_directories(dir / "empty");
  const Verdict empty = Route(dir / "empty");
  EXPECT_EQ(empty.kind, ContentKind::None);
  EXPECT_EQ(empty.message, kNoGameFiles);
}

TEST(Route, LinkToGameFolderIsTreatedAsAFile) {
  GameFolder game;
  const std::filesystem::path link = game.dir / "link";
  std::error_code error;
  // The error_code overload lets the test skip, not fail, where the system or the account does not
  // allow links.
  std::filesystem::create_directory_symlink(game.folder, link, error);
  if (error) GTEST_SKIP() << "symbolic links cannot be made here: " << error.message();
  const Verdict v = Route(link, game.digests);
  EXPECT_FALSE(v.ok);
  // The target would verify with these digests, so a kind of None shows that the link was not
  // followed.
  EXPECT_EQ(v.kind, ContentKind::None);
  EXPECT_EQ(v.message, NotRavenfall("link"));
}

// Only a file named default.xex makes its folder a game folder, and only a file beside a ".data"
// folder makes it a package's data; folders of those names leave the folder an ordinary one.
TEST(Route, FoldersNamedLikeTheGameFilesAreNotThem) {
  GameFolder game;
  // KindOf sees a folder here, which IsFileLike turns down, so RouteFolder goes on to its search
  // and finds no package.
  std::filesystem::create_directories(game.dir / "folder" / "default.xex");
  std::filesystem::copy(game.folder, game.dir / "pack");  // routed itself, it would be the game
  std::filesystem::create_directories(game.dir / "pack.data");
  EXPECT_EQ(Route(game.dir / "folder", game.digests).message, kNoGameFiles);
  // The name without its extension is the folder pack, not a regular file, so pack.data is
  // searched as it stands, and it is empty.
  EXPECT_EQ(Route(game.dir / "pack.data", game.digests).message, kNoGameFiles);
}

// Links of those names are not followed either, even to the real files.
TEST(Route, LinksNamedLikeTheGameFilesAreNotFollowed) {
  GameFolder game;
  // A usable package as the target: following the link to it would give a DLC verdict instead of
  // the expected refusal.
  WriteFile(game.dir / "package", DlcPackage(u"Mission Mode"));
  std::filesystem::create_directories(game.dir / "folder");
  std::filesystem::create_directories(game.dir / "linked.data");
  std::error_code error;
  std::filesystem::create_symlink(game.folder / "default.xex", game.dir / "folder" / "default.xex", error);
  // Made only if the first link succeeded, because a success here would clear the earlier error
  // and hide it from the check below.
  if (!error) std::filesystem::create_symlink(game.dir / "package", game.dir / "linked", error);
  if (error) GTEST_SKIP() << "symbolic links cannot be made here: " << error.message();
  const Verdict v = Route(game.dir / "folder", game.digests);
  EXPECT_EQ(v.kind, ContentKind::None);
  EXPECT_EQ(v.message, kNoGameFiles);
  EXPECT_EQ(Route(game.dir / "linked.data", game.digests).message, kNoGameFiles);
}

TEST(Route, DataFolderRoutesItsPackageOnlyWithTheExactExtension) {
  TempDir dir;
  // Any package shows the rule; a DLC package needs no game data beside it.
  WriteFile(dir / "pack", DlcPackage(u"Mission Mode"));
  std::filesystem::create_directories(dir / "pack.data");
  // Where letter case is ignored this is the folder just made. The test still holds, because Route
  // compares the extension as it was passed in, not as it is stored on disk.
  std::filesystem::create_directories(dir / "pack.DATA");
  const Verdict v = Route(dir / "pack.data");
  EXPECT_TRUE(v.ok);
  EXPECT_EQ(v.kind, ContentKind::Dlc);
  // The verdict names the package, not the data folder that was dropped.
  EXPECT_EQ(v.path, dir / "pack");
  EXPECT_EQ(Route(dir / "pack.DATA").message, kNoGameFiles);
  // No package beside it: an ordinary folder.
  std::filesystem::create_directories(dir / "lonely.data");
  // Without its extension the path is "lonely", which does not exist, so the folder is searched
  // instead.
  EXPECT_EQ(Route(dir / "lonely.data").message, kNoGameFiles);
}

// No Xbox 360 executable comes near 512 MiB: a larger default.xex (here sparse, with the
// supported media ID so that reading it would give the "modified" text) is refused unread.
TEST(Route, DefaultXexLargerThan512MiBIsRefusedUnread) {
  TempDir dir;
  WriteFile(dir / "game" / "default.xex", testing_support::BuildXex({}));
  // 512ull << 20 is 536,870,912, so the file is one byte past the bound. Growing the file keeps
  // the valid start that BuildXex wrote.
  std::filesystem::resize_file(dir / "game" / "default.xex", (512ull << 20) + 1);
  const Verdict v = Route(dir / "game");
  EXPECT_EQ(v.kind, ContentKind::Game);
  EXPECT_FALSE(v.ok);
  EXPECT_EQ(v.message,
            "This isn't a copy Orvane supports. It needs Ravenfall II for Xbox 360, World release (media ID 5A3C9E17): "
            "the disc sold outside Japan, or its Games on Demand version.");
}

// Each case writes one file and routes the top folder, so the file must pass the depth bound, the
// size bounds and the header test. Depth counts the folders between the top and the file: under
// a/b/c/ it is 3 and found, under a/b/c/d/ it is 4 and missed.
TEST(Route, FolderSearchFindsGamesOnDemandPackagesWithinBounds) {
  const std::uint32_t kGod = 0x00007000;
  struct Case {
    const char* name;
    std::filesystem::path where;
    std::string bytes;
    // Whether the search should pick the file, not whether the package is usable: none of these
    // has its game data beside it.
    bool found;
  } cases[] = {
      {"at depth 0", kGodPackage, GamePackage(kGod), true},
      {"at depth 3", "a/b/c/" + kGodPackage, GamePackage(kGod), true},
      {"at depth 4", "a/b/c/d/" + kGodPackage, GamePackage(kGod), false},
      {"any file name", "a/renamed", GamePackage(kGod), true},
      {"largest size", kGodPackage, GamePackage(kGod, u"", 0xFFFFF), true},
      {"too large", kGodPackage, GamePackage(kGod, u"", 0x100000), false},
      {"too small", kGodPackage, GamePackage(kGod, u"", 4095), false},
      {"other game", kGodPackage,
       [] {
         // The content type is the one searched for, but the title ID is not.
         testing_support::StfsSpec spec;
         spec.content_type = 0x00007000;
         spec.title_id = 1;
         return testing_support::BuildStfsHeader(spec);
       }(),
       false},
      {"title update", kGodPackage, GamePackage(0x000B0000), false},
  };
  for (const Case& c : cases) {
    // A new folder for each case, since several use the same file name and a package left from one
    // case could be found in the next.
    TempDir dir;
    WriteFile(dir / c.where, c.bytes);
    const Verdict v = Route(dir.path());
    if (c.found) {
      // Found and routed as the package: its missing data folder is what refuses it.
      EXPECT_EQ(v.kind, ContentKind::Game) << c.name;
      EXPECT_EQ(v.source, GameSource::GamesOnDemand) << c.name;
      EXPECT_EQ(v.path, dir / c.where) << c.name;
    } else {
      EXPECT_EQ(v.message, kNoGameFiles) << c.name;
    }
  }
}

// The game as a disc image and as a Games on Demand package, both holding the accepted executable.
struct GameImages {
  // Declared first because iso and package are built from it.
  TempDir dir;
  ExpectedDigests digests;
  std::filesystem::path iso = dir / "Ravenfall II.iso";
  // Three folders lie between Content and the package, so a search from Content finds it just at
  // the depth bound of 3. From dir itself it would be at depth 4, out of reach.
  std::filesystem::path package = dir / "Content" / "0000000000000000" / "4B530E29" / "00007000" / kGodPackage;
  GameImages() {
    const std::string xex = testing_support::BuildXex({});
    digests.executable = testing_support::DigestOf(xex);
    // One writer supplies both forms of the game, so a single executable digest serves the disc
    // image and the package.
    const testing_support::XdvdfsWriter writer(
        testing_support::Dir("", {testing_support::File("default.xex", xex), testing_support::File("a.bin", "a")}));
    writer.WriteDiscImage(iso, 0);
    std::filesystem::create_directories(package.parent_path());
    testing_support::WriteGodPackage(writer, package, testing_support::SvodLayout::kConverted);
  }
};

TEST(Route, VerifiesDiscImagesAndGamesOnDemandPackages) {
  GameImages game;
  const Verdict iso = Route(game.iso, game.digests);
  EXPECT_TRUE(iso.ok);
  EXPECT_EQ(iso.kind, ContentKind::Game);
  EXPECT_EQ(iso.source, GameSource::DiscImage);
  EXPECT_EQ(iso.path, game.iso);
  EXPECT_EQ(iso.message, "Ravenfall II (disc image) - verified.");

  // The package, its data folder, and a folder three levels above it all name the same game.
  for (const std::filesystem::path& dropped :
       {game.package, std::filesystem::path(game.package.native() + std::filesystem::path(".data").native()),
        game.dir / "Content"}) {
    const Verdict v = Route(dropped, game.digests);
    EXPECT_TRUE(v.ok) << dropped;
    EXPECT_EQ(v.kind, ContentKind::Game);
    EXPECT_EQ(v.source, GameSource::GamesOnDemand);
    // RouteFolder reaches the package in two ways, by dropping .data from the name or by
    // searching, and either way the verdict carries the package's path.
    EXPECT_EQ(v.path, game.package);
    EXPECT_EQ(v.message, "Ravenfall II (Games on Demand) - verified.");
  }
  // Not the supported executable.
  EXPECT_FALSE(Route(game.iso, ExpectedDigests{"", ""}).ok);
  EXPECT_FALSE(Route(game.package, ExpectedDigests{"", ""}).ok);
}

TEST(Route, GamesOnDemandPackageWithoutItsDataFolder) {
  GameImages game;
  // The package file itself stays, so its header still gives the kind and source, and only the
  // missing data is left to refuse it.
  std::filesystem::remove_all(game.package.native() + std::filesystem::path(".data").native());
  const Verdict v = Route(game.package, game.digests);
  EXPECT_FALSE(v.ok);
  EXPECT_EQ(v.kind, ContentKind::Game);
  EXPECT_EQ(v.source, GameSource::GamesOnDemand);
  EXPECT_EQ(v.message,
            "The folder \"7D31A0F2C4B98E6650D2.data\" must be next to the package file (it holds the game data).");
}

}  // namespace
}  // namespace launcher
