// The launcher's own unpack of archives the machine's bsdtar made, in every format bsdtar writes
// that the tools come in: each lands exactly as bsdtar itself unpacks it (names, sizes, digests;
// links as copies), with long and UTF-8 names, links, hard links, an empty folder and programs
// that stay runnable. Bsdtar runs as a process with a reader thread, hence "Concurrent".
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "launcher/tools/archive_unpack.h"
#include "testing/folder_tree.h"
#include "testing/program_run.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::Quoted;
using testing_support::RunCommandLine;
using testing_support::TempDir;
using testing_support::WriteFile;

const std::filesystem::path kBsdtar = "/usr/bin/bsdtar";

void RunOk(const std::wstring& command) {
  const testing_support::ProgramRun run = RunCommandLine(command);
  ASSERT_EQ(run.exit_code, 0) << run.Text();
}

// A tool's folder as the archives hold one. Names past ustar's limits only where the format can
// carry them.
void Stage(const std::filesystem::path& top, bool long_names) {
  std::string program(3 << 20, '\0');
  std::uint32_t state = 7;
  for (char& c : program) c = static_cast<char>((state = state * 1664525 + 1013904223) >> 24);
  WriteFile(top / "bin" / "clang", program);
  std::filesystem::permissions(top / "bin" / "clang", std::filesystem::perms::owner_all);
  std::filesystem::create_symlink("clang", top / "bin" / "clang++");
  WriteFile(top / "README", "read me");
  std::filesystem::create_hard_link(top / "README", top / "COPYING");
  WriteFile(top / "lib" / "\xC3\xA9t\xC3\xA9.h", "UTF-8");
  std::filesystem::create_directories(top / "empty");
  if (long_names) {
    const std::filesystem::path deep = top / std::string(120, 'a') / std::string(120, 'b') / std::string(120, 'c');
    WriteFile(deep / (std::string(150, 'd') + ".h"), "far down");
  }
}

// The names whose entries differ, or that only one tree has.
std::vector<std::string> Differences(const std::map<std::string, std::string>& ours,
                                     const std::map<std::string, std::string>& theirs) {
  std::vector<std::string> names;
  for (const auto& [name, value] : ours) {
    const auto other = theirs.find(name);
    if (other == theirs.end() || other->second != value) names.push_back(name);
  }
  for (const auto& [name, value] : theirs) {
    if (ours.count(name) == 0) names.push_back(name);
  }
  return names;
}

TEST(ArchiveUnpackConcurrent, BsdtarsArchivesLandAsBsdtarUnpacksThem) {
  const struct {
    const char* what;
    const char* file;
    const wchar_t* options;
    bool long_names;
  } cases[] = {
      {"pax, xz", "tool.tar.xz", L"--format pax -J", true},
      {"GNU tar, gzip", "tool.tar.gz", L"--format gnutar -z", true},
      {"ustar, xz", "tool.tar.xz", L"--format ustar -J", false},
      {"zip", "tool.zip", L"--format zip", true},
      {"pax, xz in blocks on four threads", "tool.tar", L"--format pax", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir temp;
    Stage(temp / "source" / "top", c.long_names);
    std::filesystem::path archive = temp / c.file;
    RunOk(Quoted(kBsdtar) + L" -c " + c.options + L" -f " + Quoted(archive) + L" -C " + Quoted(temp / "source") +
          L" top");
    if (archive.extension() == ".tar") {
      RunOk(L"xz -T4 --block-size=1MiB " + Quoted(archive));
      archive += ".xz";
    }
    std::filesystem::create_directories(temp / "by-bsdtar");
    RunOk(Quoted(kBsdtar) + L" -xf " + Quoted(archive) + L" -C " + Quoted(temp / "by-bsdtar"));
    // Ours makes the link a copy of what it names.
    const std::filesystem::path link = temp / "by-bsdtar" / "top" / "bin" / "clang++";
    ASSERT_TRUE(std::filesystem::is_symlink(link));
    std::filesystem::remove(link);
    std::filesystem::copy_file(link.parent_path() / "clang", link);

    DestinationWriter writer(temp / "ours" / "top");
    UnpackOptions options;
    options.top_folder = "top";
    const UnpackResult result = UnpackArchive(archive, writer, options);
    ASSERT_TRUE(result.ok()) << result.reason;
    EXPECT_EQ(Differences(testing_support::FolderTree(temp / "ours" / "top"),
                          testing_support::FolderTree(temp / "by-bsdtar" / "top")),
              std::vector<std::string>());
    EXPECT_FALSE(std::filesystem::is_symlink(temp / "ours" / "top" / "bin" / "clang++"));
    EXPECT_EQ(std::filesystem::status(temp / "ours" / "top" / "bin" / "clang").permissions() &
                  std::filesystem::perms::owner_exec,
              std::filesystem::perms::owner_exec);
  }
}

}  // namespace
}  // namespace launcher
