// portgen.exe as the game project's rf2_codegen target runs it: from the project's folder, with
// the manifest, rf2.toml and the generated folder given relative to it. Each run has a reader
// thread next to the calling one, hence "Concurrent" in the suite name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "launcher/platform/utf8.h"
#include "payload-sample/tests/payload_fixture.h"
#include "testing/temp_dir.h"

namespace portgen {
namespace {

using payload_testing::ChangedNames;
using payload_testing::FilesUnder;
using payload_testing::FlipByte;
using payload_testing::ProgramRun;
using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing_support::TempDir;
using testing_support::WriteFile;

// Equal to kXexChunkSize but written out here, so a change of that constant shows up as failing
// names and numbers.
constexpr std::size_t kChunk = 65536;

// root/game holds the game files, root/project the manifest and rf2.toml, as in the payload.
class PortgenFixture {
 public:
  // The default executable has 197,608 bytes, three full chunks and 1,000 bytes more. The patch
  // has 70,000 bytes, one full 65,536-byte block and a short one. Tests rely on both sizes in the
  // numbers they expect.
  explicit PortgenFixture(std::size_t xex_size = 3 * kChunk + 1000) {
    payload_testing::WriteFixtureGame(dir_ / "game", xex_size, 70000);
    WriteManifest("[game]\nexecutable = \"../game/default.xex\"\npatch = \"../game/default.xexp\"\n");
    WriteTitle("Ravenfall II");
  }

  std::filesystem::path GameFolder() const { return dir_ / "game"; }
  std::filesystem::path Game(const char* name) const { return GameFolder() / name; }
  std::filesystem::path Project(const char* name) const { return dir_ / "project" / name; }
  std::filesystem::path Generated() const { return dir_ / "project" / "generated" / "default"; }
  void WriteManifest(const std::string& text) const { WriteFile(Project("rf2_manifest.toml"), text); }
  // The title goes into the TOML string as it is, so an escape in it is left for portgen to
  // decode. The text in more follows the [game] table and can open another one. Each call writes
  // the whole file, so leaving more out drops an earlier [codegen] setting.
  void WriteTitle(const std::string& title, const std::string& more = "") const {
    WriteFile(Project("rf2.toml"), "# sample\n[game]\ntitle = \"" + title + "\"\n" + more);
  }

  // Runs in the project folder because the arguments are relative to it; the messages therefore
  // show the TOML files by their bare names.
  ProgramRun Run() const {
    return payload_testing::RunProgram(
        payload_testing::PortgenPath(),
        {"--manifest", "rf2_manifest.toml", "--config", "rf2.toml", "--out", "generated"}, dir_ / "project");
  }
  std::map<std::string, std::string> Files() const { return FilesUnder(Generated()); }

 private:
  // Owns the whole tree, so each fixture works on files of its own and no test sees another's
  // output.
  TempDir dir_;
};

// The file names sources.cmake lists, in its order.
std::vector<std::string> ListedSources(const std::string& list) {
  std::vector<std::string> names;
  const std::string prefix = "\"${CMAKE_CURRENT_LIST_DIR}/";
  for (std::size_t at = list.find(prefix); at != std::string::npos; at = list.find(prefix, at)) {
    // Moving past the prefix makes the next search start after this entry; otherwise it would find
    // the same one forever.
    at += prefix.size();
    names.push_back(list.substr(at, list.find('"', at) - at));
  }
  return names;
}

// A path as portgen shows it in its messages: in the platform's own form.
std::string Shown(const char* path) { return launcher::PathToUtf8(std::filesystem::path(path).lexically_normal()); }

// The map is sorted, so the names come out in alphabetical order whatever order the files were
// written in.
std::vector<std::string> Keys(const std::map<std::string, std::string>& files) {
  std::vector<std::string> keys;
  for (const auto& entry : files) keys.push_back(entry.first);
  return keys;
}

// Covers the default layout: 197,608 bytes give four chunk tables. The folder is compared in
// alphabetical order and the list in the order portgen builds it: game code, settings, chunks,
// patch.
TEST(PortgenConcurrent, WritesATableSourcePerChunkAndListsEveryFile) {
  const PortgenFixture fixture;
  const ProgramRun run = fixture.Run();
  // An assertion rather than an expectation, since the lookups by file name below throw when a
  // file is missing. The program's output is shown to explain a failure.
  ASSERT_EQ(run.exit_code, 0) << testing::PrintToString(run.lines);
  EXPECT_THAT(run.lines, Contains(HasSubstr("portgen: default.xex: 4 code tables")));

  const auto files = fixture.Files();
  EXPECT_THAT(Keys(files),
              ElementsAre("game_code.cpp", "game_settings.cpp", "sources.cmake", "xex_chunk_0000.cpp",
                          "xex_chunk_0001.cpp", "xex_chunk_0002.cpp", "xex_chunk_0003.cpp", "xexp_patch.cpp"));
  EXPECT_THAT(ListedSources(files.at("sources.cmake")),
              ElementsAre("game_code.cpp", "game_settings.cpp", "xex_chunk_0000.cpp", "xex_chunk_0001.cpp",
                          "xex_chunk_0002.cpp", "xex_chunk_0003.cpp", "xexp_patch.cpp"));
  // The last chunk holds the 1000 bytes past three full chunks: one short block.
  EXPECT_THAT(files.at("xex_chunk_0003.cpp"), HasSubstr("kXexChunk0003 = {196608u, 1000u, 4096u, 1u,"));
  // The numbers are offset, length, block size and block count: 70,000 bytes make one full block
  // and one of 4,464.
  EXPECT_THAT(files.at("xexp_patch.cpp"), HasSubstr("kPatchTable = {0u, 70000u, 65536u, 2u,"));
  EXPECT_THAT(files.at("game_settings.cpp"), HasSubstr("kGameTitle[] = \"Ravenfall II\";"));
}

// First checks that unchanged inputs are written again with equal bytes, then changes one input at
// a time and expects exactly the files fed by it to differ.
TEST(PortgenConcurrent, RewritesEveryFileAndChangesOnlyWhatAnInputFeeds) {
  const PortgenFixture fixture;
  ASSERT_EQ(fixture.Run().exit_code, 0);
  auto before = fixture.Files();

  // Unchanged inputs: the same bytes, but every file written anew (the launcher puts the old
  // times back on unchanged files itself, and relies on nothing being skipped).
  const auto old_time = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);
  // Sets every file back by a year, so that one the next run skipped would still carry this time.
  for (const auto& entry : before) std::filesystem::last_write_time(fixture.Generated() / entry.first, old_time);
  ASSERT_EQ(fixture.Run().exit_code, 0);
  EXPECT_EQ(fixture.Files(), before);
  for (const auto& entry : before) {
    EXPECT_NE(std::filesystem::last_write_time(fixture.Generated() / entry.first), old_time) << entry.first;
  }

  // One edit with the names of the files it should change; what labels a failure.
  struct Change {
    const char* what;
    std::function<void()> apply;
    std::vector<std::string> changed;
  };
  // Chunk 1 covers bytes 65,536 to 131,071, so byte 65,636 belongs to it. Byte 197,607 is the last
  // of the file and belongs to chunk 3. None of the edits changes a file's size, which keeps the
  // number of chunks and with it game_code.cpp the same.
  const Change changes[] = {
      {"a byte in the second chunk of default.xex",
       [&] { FlipByte(fixture.Game("default.xex"), kChunk + 100); },
       {"xex_chunk_0001.cpp"}},
      {"the last byte of default.xex",
       [&] { FlipByte(fixture.Game("default.xex"), 3 * kChunk + 999); },
       {"xex_chunk_0003.cpp"}},
      {"a byte of default.xexp", [&] { FlipByte(fixture.Game("default.xexp"), 5); }, {"xexp_patch.cpp"}},
      {"the title in rf2.toml", [&] { fixture.WriteTitle("Ravenfall II \\u00dc"); }, {"game_settings.cpp"}},
  };
  // The edits build up on one fixture, so their order matters to the final contents.
  for (const Change& change : changes) {
    change.apply();
    const ProgramRun run = fixture.Run();
    ASSERT_EQ(run.exit_code, 0) << change.what;
    const auto after = fixture.Files();
    EXPECT_THAT(ChangedNames(before, after), ElementsAreArray(change.changed)) << change.what;
    // Each round is compared with the one before it; against the first run the earlier edits would
    // show up again.
    before = after;
  }
  // The TOML escape stands for U+00DC, whose UTF-8 bytes C3 9C appear in the C++ literal as octal
  // 303 and 234.
  EXPECT_THAT(before.at("game_settings.cpp"), HasSubstr("kGameTitle[] = \"Ravenfall II \\303\\234\";"));
}

// Starts with exactly four full chunks, which must not produce an empty fifth one, then shrinks to
// 131,071 bytes: one full chunk and one a byte short of full.
TEST(PortgenConcurrent, AShorterExecutableLeavesNoTablesOfTheLongerOne) {
  const PortgenFixture fixture(4 * kChunk);
  ASSERT_EQ(fixture.Run().exit_code, 0);
  // Replaces the game files in the same folder, so the second run meets the output of the first.
  payload_testing::WriteFixtureGame(fixture.GameFolder(), 2 * kChunk - 1, 70000);
  ASSERT_EQ(fixture.Run().exit_code, 0);
  const auto files = fixture.Files();
  EXPECT_THAT(
      ListedSources(files.at("sources.cmake")),
      ElementsAre("game_code.cpp", "game_settings.cpp", "xex_chunk_0000.cpp", "xex_chunk_0001.cpp", "xexp_patch.cpp"));
  // Being absent from the list is not enough: the files themselves must be gone from the folder.
  EXPECT_FALSE(files.count("xex_chunk_0002.cpp"));
  EXPECT_FALSE(files.count("xex_chunk_0003.cpp"));
}

// The cuts fall at 39,521, 79,043, 118,564 and 158,086, each being the size times i divided by 5,
// rounded down. The lengths are therefore 39,521, 39,522, 39,521, 39,522 and 39,522.
TEST(PortgenConcurrent, XexTablesSplitsTheExecutableIntoThatManyNearlyEqualTables) {
  const PortgenFixture fixture(3 * kChunk + 1000);  // 197,608 bytes: stretches of 39,521 or 39,522
  fixture.WriteTitle("Ravenfall II", "[codegen]\nxex_tables = \"5\"\n");
  const ProgramRun run = fixture.Run();
  ASSERT_EQ(run.exit_code, 0) << testing::PrintToString(run.lines);
  EXPECT_THAT(run.lines, Contains(HasSubstr("portgen: default.xex: 5 code tables")));
  const auto files = fixture.Files();
  EXPECT_THAT(ListedSources(files.at("sources.cmake")),
              ElementsAre("game_code.cpp", "game_settings.cpp", "xex_chunk_0000.cpp", "xex_chunk_0001.cpp",
                          "xex_chunk_0002.cpp", "xex_chunk_0003.cpp", "xex_chunk_0004.cpp", "xexp_patch.cpp"));
  // Offset, length, block size and block count of the first, a middle and the last stretch.
  EXPECT_THAT(files.at("xex_chunk_0000.cpp"), HasSubstr("kXexChunk0000 = {0u, 39521u, 4096u, 10u,"));
  // Starts at the second cut, which shows that offsets count from the start of the executable.
  // 39,521 bytes fill nine blocks of 4,096 and part of a tenth.
  EXPECT_THAT(files.at("xex_chunk_0002.cpp"), HasSubstr("kXexChunk0002 = {79043u, 39521u, 4096u, 10u,"));
  EXPECT_THAT(files.at("xex_chunk_0004.cpp"), HasSubstr("kXexChunk0004 = {158086u, 39522u, 4096u, 10u,"));
  // The game code must be given the real number of tables, not the four that 64 KiB chunks would
  // make.
  EXPECT_THAT(files.at("game_code.cpp"), HasSubstr("return {generated::kXexTables, 5,"));

  // Back to one table per 64 KiB: the split's extra table goes.
  fixture.WriteTitle("Ravenfall II");
  // Rewriting rf2.toml without the setting brings back four chunks, so xex_chunk_0004.cpp has to
  // be removed.
  ASSERT_EQ(fixture.Run().exit_code, 0);
  EXPECT_THAT(Keys(fixture.Files()),
              ElementsAre("game_code.cpp", "game_settings.cpp", "sources.cmake", "xex_chunk_0000.cpp",
                          "xex_chunk_0001.cpp", "xex_chunk_0002.cpp", "xex_chunk_0003.cpp", "xexp_patch.cpp"));
}

// Covers text that is not a count, counts outside the range and a count larger than the number of
// bytes.
TEST(PortgenConcurrent, AnUnusableXexTablesSettingFailsAndLeavesNoSourceList) {
  const std::string not_a_count =
      "portgen: \"rf2.toml\" has an xex_tables value in its [codegen] table that is not a whole number from 1 to "
      "100000";
  // An empty value is an error, unlike an absent setting. The 200,000-byte executable has more
  // bytes than the 100,001 tables asked for, so the upper limit is what refuses that case; the
  // 4-byte one passes the limit and fails on its size.
  const struct {
    std::size_t xex_size;
    const char* value;
    std::string message;
  } cases[] = {
      {4096, "0", not_a_count},
      {4096, "", not_a_count},
      {4096, "12x", not_a_count},
      {4096, "-3", not_a_count},
      {200000, "100001", not_a_count},
      {4, "5",
       "portgen: the game executable \"" + Shown("../game/default.xex") +
           "\" has 4 bytes, too few for the 5 tables of [codegen] xex_tables"},
  };
  for (const auto& c : cases) {
    const PortgenFixture fixture(c.xex_size);
    // A good run comes first so that a sources.cmake exists; otherwise its absence after the
    // failing run would prove nothing.
    ASSERT_EQ(fixture.Run().exit_code, 0) << c.value;
    fixture.WriteTitle("Ravenfall II", std::string("[codegen]\nxex_tables = \"") + c.value + "\"\n");
    const ProgramRun run = fixture.Run();
    EXPECT_EQ(run.exit_code, 1) << c.value;
    // Compares a whole line of output, so the prefix and the full wording are both checked.
    EXPECT_THAT(run.lines, Contains(c.message)) << c.value;
    EXPECT_FALSE(std::filesystem::exists(fixture.Generated() / "sources.cmake")) << c.value;
  }
}

// Breaks one input per case and expects the message that names it. The list must go even when the
// manifest cannot be read, which holds because Run removes it before reading anything.
TEST(PortgenConcurrent, AMissingInputFailsAndLeavesNoSourceList) {
  // apply gets the fixture as an argument because each case is run on a new one.
  struct Case {
    const char* what;
    std::function<void(const PortgenFixture&)> apply;
    std::string message;
  };
  // Game paths are expected through Shown, since portgen normalises them and prints them with the
  // platform's separators. The TOML paths appear as given on the command line.
  const Case cases[] = {
      {"no default.xex", [](const PortgenFixture& f) { std::filesystem::remove(f.Game("default.xex")); },
       "portgen: cannot read the game executable \"" + Shown("../game/default.xex") + "\": it does not exist"},
      {"no default.xexp", [](const PortgenFixture& f) { std::filesystem::remove(f.Game("default.xexp")); },
       "portgen: cannot read the title update patch \"" + Shown("../game/default.xexp") + "\": it does not exist"},
      {"no rf2.toml", [](const PortgenFixture& f) { std::filesystem::remove(f.Project("rf2.toml")); },
       "portgen: cannot read the configuration \"rf2.toml\": it does not exist"},
      {"no manifest", [](const PortgenFixture& f) { std::filesystem::remove(f.Project("rf2_manifest.toml")); },
       "portgen: cannot read the manifest \"rf2_manifest.toml\": it does not exist"},
      {"no patch in the manifest",
       [](const PortgenFixture& f) { f.WriteManifest("[game]\nexecutable = \"../game/default.xex\"\n"); },
       "portgen: \"rf2_manifest.toml\" has no patch in its [game] table"},
      {"an empty default.xex", [](const PortgenFixture& f) { WriteFile(f.Game("default.xex"), ""); },
       "portgen: the game executable \"" + Shown("../game/default.xex") + "\" is empty"},
  };
  for (const Case& c : cases) {
    // A new fixture per case, so that a file removed for one case is back for the next.
    const PortgenFixture fixture;
    ASSERT_EQ(fixture.Run().exit_code, 0) << c.what;
    c.apply(fixture);
    const ProgramRun run = fixture.Run();
    EXPECT_EQ(run.exit_code, 1) << c.what;
    EXPECT_THAT(run.lines, Contains(c.message)) << c.what;
    EXPECT_FALSE(std::filesystem::exists(fixture.Generated() / "sources.cmake")) << c.what;
  }
}

// A complete pair with two options still missing. The usage line has to be the only output, and
// the named file need not exist because parsing fails before any file is opened.
TEST(PortgenConcurrent, AWrongCommandLineShowsTheUsage) {
  const ProgramRun run = payload_testing::RunProgram(payload_testing::PortgenPath(), {"--manifest", "x.toml"});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_THAT(run.lines, ElementsAre(HasSubstr("usage: portgen.exe --manifest")));
}

}  // namespace
}  // namespace portgen
