// The folders' order in README.md's layout table is the rule for includes: product code includes
// only its own folder and the folders below its own. This reads the table and every include of the
// product's sources, so a new upward include (and with it a cycle between folders) fails here.
// It reads the source tree, which only the native build has at hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "testing/temp_dir.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = ORVANE_SOURCE_DIR;

using testing_support::ReadFile;

// The folders of the table under "## Layout" in their order, top first: "launcher/app", "cli"...
// The section's first table is the product's; the second (outside the product) is not read.
std::vector<std::string> LayoutOrder(const std::string& readme) {
  std::vector<std::string> folders;
  const std::size_t section = readme.find("\n## Layout\n");
  if (section == std::string::npos) return folders;
  std::istringstream lines(readme.substr(section + 1));
  std::string line;
  const std::regex row(R"(^\| `([a-z_/]+)` \|)");
  bool in_table = false;
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) {
    if (line.rfind("## ", 0) == 0) break;
    std::smatch match;
    if (std::regex_search(line, match, row)) {
      in_table = true;
      folders.push_back(match[1]);
    } else if (in_table && line.rfind("|", 0) != 0) {
      break;
    }
  }
  return folders;
}

// The folder a product file belongs to, as the table names it ("launcher/steps", "cli"), or empty
// for a file that is not product code (tests, fuzz targets, benchmarks, the top-level files).
std::string ProductFolderOf(const fs::path& relative) {
  const std::string name = relative.filename().string();
  const std::string ext = relative.extension().string();
  if (ext != ".h" && ext != ".cpp") return std::string();
  if (std::regex_search(name, std::regex(R"(_(test|fuzz|bench)\.cpp$)"))) return std::string();
  auto part = relative.begin();
  const std::string top = (part++)->string();
  if (top == "cli") return "cli";
  if (top != "launcher" || part == relative.end()) return std::string();
  const std::string second = (part++)->string();
  if (part == relative.end()) return std::string();  // launcher/version.h and the like
  return "launcher/" + second;
}

struct Violation {
  std::string file;
  std::string edge;
};

std::vector<Violation> UpwardIncludes(const fs::path& root, const std::vector<std::string>& order) {
  std::map<std::string, std::size_t> rank;
  for (std::size_t i = 0; i < order.size(); ++i) rank[order[i]] = i;
  std::vector<Violation> found;
  // An include of "cli/..." names the folder cli itself; one of "launcher/x/..." its folder x.
  const std::regex include(R"re(#include "(cli|launcher/[a-z_]+)/)re");
  for (const auto& top : {fs::path("launcher"), fs::path("cli")}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      if (!entry.is_regular_file()) continue;
      const fs::path relative = fs::relative(entry.path(), root);
      const std::string folder = ProductFolderOf(relative);
      if (folder.empty()) continue;
      const std::string text = ReadFile(entry.path());
      for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
        const std::string target = (*it)[1];
        if (target == folder) continue;
        const bool known = rank.count(folder) != 0 && rank.count(target) != 0;
        if (!known || rank[target] < rank[folder]) {
          found.push_back({relative.generic_string(), folder + " -> " + target});
        }
      }
    }
  }
  std::sort(found.begin(), found.end(), [](const Violation& a, const Violation& b) { return a.file < b.file; });
  return found;
}

TEST(Layout, EveryFolderOfTheLauncherHasItsRowInTheTable) {
  const std::vector<std::string> order = LayoutOrder(ReadFile(kSourceDir / "README.md"));
  ASSERT_GE(order.size(), 10u) << "README.md's layout table was not found or lost its rows";
  for (const auto& entry : fs::directory_iterator(kSourceDir / "launcher")) {
    if (!entry.is_directory()) continue;
    const std::string folder = "launcher/" + entry.path().filename().string();
    EXPECT_NE(std::find(order.begin(), order.end(), folder), order.end()) << folder << " has no row";
  }
}

TEST(Layout, ProductCodeIncludesOnlyFoldersBelowItsOwn) {
  const std::vector<std::string> order = LayoutOrder(ReadFile(kSourceDir / "README.md"));
  ASSERT_GE(order.size(), 10u);
  for (const Violation& v : UpwardIncludes(kSourceDir, order)) {
    ADD_FAILURE() << v.file << " includes upward: " << v.edge;
  }
}

// The check itself, on a made-up tree: it must see the upward includes, from launcher and from
// cli code alike, and only those.
TEST(Layout, TheRuleSeesWhichWayAnIncludeGoes) {
  const std::string readme =
      "intro\n\n## Layout\n\ntext\n\n| folder | what |\n|---|---|\n| `launcher/app` | z |\n| `cli` | a |\n"
      "| `launcher/steps` | b |\n| `launcher/platform` | c |\n\nmore\n\n| folder | what |\n|---|---|\n"
      "| `testing` | d |\n\n## Next\n";
  const std::vector<std::string> order = LayoutOrder(readme);
  ASSERT_EQ(order, (std::vector<std::string>{"launcher/app", "cli", "launcher/steps", "launcher/platform"}));

  testing_support::TempDir tree;
  testing_support::WriteFile(tree / "cli/main.cpp", "#include \"launcher/steps/a.h\"\n#include \"cli/commands.h\"\n");
  testing_support::WriteFile(tree / "cli/window_command.cpp", "#include \"launcher/app/window.h\"\n");
  testing_support::WriteFile(tree / "launcher/app/main.cpp", "#include \"cli/commands.h\"\n");
  testing_support::WriteFile(tree / "launcher/steps/a.h",
                             "#include \"launcher/steps/b.h\"\n#include \"launcher/version.h\"\n");
  testing_support::WriteFile(tree / "launcher/steps/a_test.cpp",
                             "#include \"cli/x.h\"\n#include \"launcher/app/y.h\"\n");
  testing_support::WriteFile(tree / "launcher/steps/b.cpp", "#include \"cli/commands.h\"\n");
  testing_support::WriteFile(tree / "launcher/platform/c.cpp", "#include \"launcher/steps/a.h\"\n");
  testing_support::WriteFile(tree / "launcher/platform/d.h", "#include \"launcher/other/e.h\"\n");
  const std::vector<Violation> found = UpwardIncludes(tree.path(), order);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"cli/window_command.cpp", "cli -> launcher/app"},
      {"launcher/platform/c.cpp", "launcher/platform -> launcher/steps"},
      {"launcher/platform/d.h", "launcher/platform -> launcher/other"},  // a folder the table does not know
      {"launcher/steps/b.cpp", "launcher/steps -> cli"},
  };
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(found[i].file, expected[i].first);
    EXPECT_EQ(found[i].edge, expected[i].second);
  }
}

}  // namespace
}  // namespace launcher
