// orvane-cli end to end: the real program, started the way the launcher starts its tools, on files
// our builders write. Its standard output and standard error arrive merged, in lines. Every run
// has a reader thread next to the calling one (and the download tests a server), hence
// "Concurrent" in the suite name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "launcher/content/dlc_table.h"
#include "launcher/platform/utf8.h"
#include "launcher/settings/folders.h"
#include "launcher/tools/process.h"
#include "launcher/update/built_in_release_key.h"
#include "launcher/version.h"
#include "testing/content_fixtures.h"
#include "testing/http_server.h"
#include "testing/stfs_builder.h"
#include "testing/svod_writer.h"
#include "testing/temp_dir.h"
#include "testing/xdvdfs_writer.h"
#include "testing/xex_builder.h"

namespace cli {
namespace {

using launcher::PathToUtf8;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::UnorderedElementsAreArray;
using testing_support::Dir;
using testing_support::File;
using testing_support::PatternFile;
using testing_support::ReadFile;
using testing_support::SvodLayout;
using testing_support::TempDir;
using testing_support::WriteFile;
using testing_support::XdvdfsNode;
using testing_support::XdvdfsWriter;
using Json = nlohmann::json;

struct CliRun {
  int exit_code = -1;
  std::vector<std::string> lines;  // standard output and standard error together
};

// orvane-cli is built next to this test program, with the same file name suffix (".exe" on
// Windows, none elsewhere).
std::filesystem::path CliPath() {
  return launcher::ExeFolder() / ("orvane-cli" + launcher::RunningExecutablePath().extension().string());
}

// No argument here holds a quote or ends in a backslash, so plain quoting is enough.
CliRun RunCli(const std::vector<std::filesystem::path>& arguments) {
  std::wstring command = L"\"" + CliPath().wstring() + L"\"";
  for (const std::filesystem::path& argument : arguments) command += L" \"" + argument.wstring() + L"\"";
  std::mutex lock;
  CliRun run;
  run.exit_code = launcher::RunProcess(command, {}, {},
                                       [&](const std::string& line) {
                                         std::lock_guard<std::mutex> hold(lock);
                                         run.lines.push_back(line);
                                       },
                                       {});
  std::lock_guard<std::mutex> hold(lock);
  return run;
}

// Root a, b/ {x, y}, c: "b" is the root table's top entry with "a" left and "c" right, and in b
// "y" is the top entry with "x" left, so the listing order is b, b/y, b/x, c, a. "c" is larger
// than a Games on Demand hash group (204 blocks of 4 KiB), so its bytes cross a hash block.
const char* const kListingOrder[] = {"b", "b/y", "b/x", "c", "a"};

XdvdfsWriter SmallTree() {
  return XdvdfsWriter(
      Dir("", {File("a", "1"), Dir("b", {File("x", "22"), File("y", "333")}), PatternFile("c", 900 * 1024)}));
}

const XdvdfsNode& NodeAt(const XdvdfsNode& root, const std::string& path) {
  const std::size_t slash = path.find('/');
  const std::string first = path.substr(0, slash);
  for (const XdvdfsNode& child : root.children) {
    if (child.name != first) continue;
    return slash == std::string::npos ? child : NodeAt(child, path.substr(slash + 1));
  }
  throw std::logic_error("no node " + path);
}

std::string BytesOf(const XdvdfsNode& node) {
  if (node.pattern_size == 0) return node.data;
  std::string bytes(static_cast<std::size_t>(node.pattern_size), '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(testing_support::PatternByte(i));
  return bytes;
}

// What image list should print for a node, from where the builder put it.
Json ListingEntry(const std::string& path, const XdvdfsNode& node) {
  return {{"path", path},
          {"is_directory", node.is_directory},
          {"offset", std::uint64_t{node.start_sector} * 2048},
          {"size", node.is_directory ? std::uint64_t{node.table_size} : node.Size()}};
}

// Each printed line read as JSON; a line that is not JSON fails the test there.
std::vector<Json> JsonLines(const std::vector<std::string>& lines) {
  std::vector<Json> values;
  for (const std::string& line : lines) values.push_back(Json::parse(line));
  return values;
}

// The ways one file system reaches the player: a bare image, a full disc image (game partition at
// one of the known offsets) and a Games on Demand package in both layouts.
struct ImageCase {
  const char* name;
  void (*write)(const XdvdfsWriter& tree, const std::filesystem::path& path);
};

const ImageCase kImageCases[] = {
    {"bare image", [](const XdvdfsWriter& tree, const std::filesystem::path& p) { tree.WriteDiscImage(p, 0); }},
    {"full disc", [](const XdvdfsWriter& tree, const std::filesystem::path& p) { tree.WriteDiscImage(p, 0x02080000); }},
    {"converted package",
     [](const XdvdfsWriter& tree, const std::filesystem::path& p) {
       testing_support::WriteGodPackage(tree, p, SvodLayout::kConverted);
     }},
    {"enhanced package",
     [](const XdvdfsWriter& tree, const std::filesystem::path& p) {
       testing_support::WriteGodPackage(tree, p, SvodLayout::kEnhanced);
     }},
};

TEST(OrvaneCliConcurrent, ImageListPrintsEveryEntryWhereTheBuilderPutIt) {
  const XdvdfsWriter tree = SmallTree();
  std::vector<Json> expected;
  for (const char* path : kListingOrder) expected.push_back(ListingEntry(path, NodeAt(tree.root(), path)));
  for (const ImageCase& c : kImageCases) {
    SCOPED_TRACE(c.name);
    const TempDir dir;
    c.write(tree, dir / "7D31A0F2C4B98E6650D2");
    const CliRun run = RunCli({"image", "list", dir / "7D31A0F2C4B98E6650D2"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_THAT(JsonLines(run.lines), ElementsAreArray(expected));
  }
}

// Names are bytes as stored; each line must still be one valid JSON object for the scripts that
// read them, and give the name back.
TEST(OrvaneCliConcurrent, ImageListEscapesNamesIntoValidJson) {
  const struct {
    std::string name, read;
  } names[] = {
      {"q\"t", "q\"t"},
      {"t\tab", "t\tab"},
      {"\x7F", "\x7F"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},  // Latin-1 bytes are no UTF-8: each byte is its code point
  };
  std::vector<XdvdfsNode> files;
  for (const auto& n : names) files.push_back(File(n.name, "x"));
  const XdvdfsWriter tree(Dir("", std::move(files)));
  std::vector<Json> expected;
  for (const auto& n : names) expected.push_back(ListingEntry(n.read, NodeAt(tree.root(), n.name)));
  const TempDir dir;
  tree.WriteDiscImage(dir / "names.iso", 0);
  const CliRun run = RunCli({"image", "list", dir / "names.iso"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_THAT(JsonLines(run.lines), UnorderedElementsAreArray(expected));  // the order is the test above's
}

TEST(OrvaneCliConcurrent, ImageExtractWritesEveryFileByteForByte) {
  const XdvdfsWriter tree = SmallTree();
  for (const ImageCase& c : kImageCases) {
    SCOPED_TRACE(c.name);
    const TempDir dir;
    c.write(tree, dir / "7D31A0F2C4B98E6650D2");
    const CliRun run = RunCli({"image", "extract", dir / "7D31A0F2C4B98E6650D2", dir / "out"});
    EXPECT_EQ(run.exit_code, 0);
    ASSERT_FALSE(run.lines.empty());
    const std::uint64_t total = 1 + 2 + 3 + 900 * 1024;
    EXPECT_EQ(run.lines.back(),
              "extracted " + std::to_string(total) + " of " + std::to_string(total) + " bytes (100%)");
    for (const char* path : {"a", "b/x", "b/y", "c"}) {
      SCOPED_TRACE(path);
      EXPECT_EQ(ReadFile(dir / "out" / path), BytesOf(NodeAt(tree.root(), path)));
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "out" / "b"));
  }
}

TEST(OrvaneCliConcurrent, ImageFailuresPrintTheReasonAndExitOne) {
  const TempDir dir;
  WriteFile(dir / "notes.txt", std::string(0x20000, 'n'));
  XdvdfsWriter(Dir("", {File("default.xex", "XEX2")})).WriteDiscImage(dir / "disc.iso", 0);
  WriteFile(dir / "blocker", "a file where the destination's parent folder should be");
  testing_support::WriteGodPackage(XdvdfsWriter(Dir("", {File("default.xex", "XEX2")})), dir / "PKG",
                                   SvodLayout::kConverted);
  std::filesystem::remove_all(dir / "PKG.data");
  const struct {
    const char* name;
    std::vector<std::filesystem::path> arguments;
    std::string message;
  } cases[] = {
      {"list of a file that is not an image",
       {"image", "list", dir / "notes.txt"},
       "This file is not an Xbox 360 disc image."},
      {"extract of a file that is not an image",
       {"image", "extract", dir / "notes.txt", dir / "out"},
       "This file is not an Xbox 360 disc image."},
      {"list of a package whose data folder is missing",
       {"image", "list", dir / "PKG"},
       "The folder \"PKG.data\" must be next to the package file (it holds the game data)."},
      {"extract into a folder that cannot be made",
       {"image", "extract", dir / "disc.iso", dir / "blocker" / "out"},
       "Cannot write " + PathToUtf8(dir / "blocker" / "out" / "default.xex") + " (disk full or no permission?)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_THAT(run.lines, ElementsAre(c.message));
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}

TEST(OrvaneCliConcurrent, HashPrintsEachDigestAndNamesWhatItCannotRead) {
  const TempDir dir;
  WriteFile(dir / "abc", "abc");
  WriteFile(dir / "empty", "");
  const std::string abc = PathToUtf8(dir / "abc");
  const std::string empty = PathToUtf8(dir / "empty");
  const std::string missing = PathToUtf8(dir / "missing");
  const std::string abc_line = "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD  " + abc;
  const struct {
    std::vector<std::filesystem::path> files;
    int exit_code;
    std::vector<std::string> lines;
  } cases[] = {
      {{dir / "abc"}, 0, {abc_line}},
      {{dir / "abc", dir / "empty"},
       0,
       {abc_line, "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855  " + empty}},
      // The missing file comes first: its complaint (stderr) then precedes the digest (stdout)
      // however the two streams are buffered.
      {{dir / "missing", dir / "abc"}, 1, {"Cannot read " + missing, abc_line}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.front());
    std::vector<std::filesystem::path> arguments = {"hash"};
    arguments.insert(arguments.end(), c.files.begin(), c.files.end());
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_THAT(run.lines, ElementsAreArray(c.lines));
  }
}

TEST(OrvaneCliConcurrent, ClassifyPrintsTheVerdictAsJson) {
  const TempDir dir;
  WriteFile(dir / "game" / "default.xex", testing_support::BuildXex({}));
  const std::string dlc_name(launcher::DlcTable[0].file_name);
  WriteFile(dir / "dlc" / dlc_name, testing_support::DlcPackage());
  const auto verdict = [](const char* kind, bool ok, const std::string& message, const std::filesystem::path& path,
                          const char* source, int dlc_slot) {
    return Json{{"kind", kind},       {"ok", ok},
                {"message", message}, {"path", path.empty() ? "" : PathToUtf8(path)},
                {"source", source},   {"dlc_slot", dlc_slot}};
  };
  using Fields = std::vector<std::pair<std::string, Json>>;  // JSON pointer and value
  const struct {
    std::vector<std::filesystem::path> arguments;
    Fields fields;  // the others are not looked at
  } cases[] = {
      // The builder's executable has the supported media ID but is not the released file.
      {{"classify", dir / "game"},
       Fields{{"/item", verdict("Game", false,
                                "This is the right release (media ID 5A3C9E17) but default.xex has been modified or "
                                "is damaged. Use an unmodified copy.",
                                dir / "game", "ExtractedFolder", -1)},
              {"/scanned", false}}},
      // A DLC search names no item of its own, only what it found (here the first pack alone).
      {{"classify", "--dlc", dir / "dlc"},
       Fields{{"/item", verdict("None", false, "", {}, "None", -1)},
              {"/scanned", true},
              {"/scan/folder", PathToUtf8(dir / "dlc")},
              {"/scan/dlc/0", verdict("Dlc", true, "Mission Mode - verified.", dir / "dlc" / dlc_name, "None", 0)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back().string());
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.exit_code, 0);
    ASSERT_EQ(run.lines.size(), 1u);
    const Json printed = Json::parse(run.lines[0]);
    for (const auto& [pointer, value] : c.fields) {
      EXPECT_EQ(printed.at(Json::json_pointer(pointer)), value) << pointer << " in " << run.lines[0];
    }
  }
}

TEST(OrvaneCliConcurrent, DownloadSavesTheBodyOrReportsTheStatus) {
  const testing_support::HttpServer server;
  const TempDir dir;
  const CliRun ok = RunCli({"download", server.Url("/file/300000"), dir / "file.bin"});
  EXPECT_EQ(ok.exit_code, 0);
  EXPECT_EQ(ReadFile(dir / "file.bin"), testing_support::HttpBody(300000));
  ASSERT_FALSE(ok.lines.empty());
  EXPECT_EQ(ok.lines.back(), "300000 of 300000 bytes (100%)");

  const std::string missing = server.Url("/status/404");
  const CliRun refused = RunCli({"download", missing, dir / "missing.bin"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_THAT(refused.lines, ElementsAre("Download failed (HTTP 404): " + missing));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.bin"));
}

TEST(OrvaneCliConcurrent, WrongCommandLinesPrintTheUsageAndExitTwo) {
  const std::vector<std::filesystem::path> cases[] = {
      {},
      {"frobnicate"},
      {"image"},
      {"image", "list"},
      {"image", "copy", "a", "b"},
      {"hash"},
      {"version", "extra"},
      {"classify"},
      {"download", "http://127.0.0.1/"},
  };
  for (const auto& arguments : cases) {
    SCOPED_TRACE(arguments.empty() ? std::string("(none)") : arguments.front().string());
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.exit_code, 2);
    ASSERT_FALSE(run.lines.empty());
    // A command that can say what was wrong says it first ("orvane-cli download: DEST is missing").
    EXPECT_EQ(run.lines.front() == "usage:" ? run.lines.front() : run.lines.at(1), "usage:");
    EXPECT_THAT(run.lines, testing::Contains("  orvane-cli image list PATH | orvane-cli image extract PATH DEST"));
  }
  const CliRun version = RunCli({"version"});
  EXPECT_EQ(version.exit_code, 0);
  const std::string key(launcher::BuiltInReleaseKey());
  EXPECT_THAT(version.lines, ElementsAre(std::string("orvane-cli ") + launcher::LauncherVersion,
                                         "release key: " + (key.empty() ? std::string("none") : key)));
}

// A run that fails with exit code 1 and prints only the message.
void ExpectFailure(const std::vector<std::filesystem::path>& arguments, const std::string& message) {
  SCOPED_TRACE(message);
  const CliRun run = RunCli(arguments);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_THAT(run.lines, ElementsAre(message));
}

TEST(OrvaneCliConcurrent, PackageExtractWritesTheFileOrPrintsWhyNot) {
  const TempDir dir;
  const std::string data = testing_support::StfsPattern(9000, 1);
  testing_support::StfsPackageSpec spec;
  spec.header.content_type = 0x000B0000;
  spec.entries.push_back({.name = "media", .directory = true});
  spec.entries.push_back({.name = "default.xexp", .parent = 0, .data = data, .blocks = {4, 2, 3}});
  testing_support::StfsPackage(spec).Write(dir / "tu");
  const CliRun ok = RunCli({"package", "extract", dir / "tu", "media/default.xexp", dir / "game" / "default.xexp"});
  EXPECT_EQ(ok.exit_code, 0);
  EXPECT_THAT(ok.lines, ElementsAre());
  EXPECT_TRUE(ReadFile(dir / "game" / "default.xexp") == data);

  WriteFile(dir / "notes.txt", "not a package");
  WriteFile(dir / "blocker", "a file where the destination's folder should be");
  ExpectFailure({"package", "extract", dir / "tu", "default.xexp", dir / "out"},
                "\"default.xexp\" was not found in the package.");
  ExpectFailure({"package", "extract", dir / "notes.txt", "default.xexp", dir / "out"}, "Package too small.");
  ExpectFailure({"package", "extract", dir / "tu", "media/default.xexp", dir / "blocker" / "out"},
                "Cannot write " + PathToUtf8(dir / "blocker" / "out"));
  EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}

TEST(OrvaneCliConcurrent, PackageWithWrongArgumentsPrintsTheUsageAndExitsTwo) {
  const std::vector<std::filesystem::path> cases[] = {
      {"package"},
      {"package", "extract", "tu", "default.xexp"},
      {"package", "extract", "tu", "default.xexp", "out", "extra"},
      {"package", "list", "tu", "default.xexp", "out"},
  };
  for (const auto& arguments : cases) {
    SCOPED_TRACE(arguments.size());
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.exit_code, 2);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.front(), "usage:");
    EXPECT_THAT(run.lines, testing::Contains("  orvane-cli package extract PACKAGE INNER_PATH DEST"));
  }
}

}  // namespace
}  // namespace cli
