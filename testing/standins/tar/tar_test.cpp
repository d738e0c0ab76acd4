// The stand-in tar.exe, started the way the toolchain step and the self-update start tar: real
// processes with a reader thread next to the calling one, hence "Concurrent".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/platform/utf8.h"
#include "testing/program_run.h"
#include "testing/standin_control.h"
#include "testing/stored_zip_writer.h"
#include "testing/tar_writer.h"
#include "testing/temp_dir.h"
#include "testing/tool_archives.h"

namespace testing_support {
namespace {

enum class Kind { kTar, kZip };

// For a folder the bytes are ignored; only the name goes into the archive.
struct Entry {
  std::string name;
  std::string bytes;
  bool folder = false;
};

// The two writers are used through the same three calls, so one body serves both. Finish comes
// last, after every entry has been added.
template <typename Writer>
void Fill(const std::filesystem::path& file, const std::vector<Entry>& entries) {
  Writer writer(file);
  for (const Entry& entry : entries) {
    if (entry.folder) {
      writer.AddFolder(entry.name);
    } else {
      writer.AddFile(entry.name, entry.bytes);
    }
  }
  writer.Finish();
}

// The archive is put directly in the temporary folder; the tests that unpack successfully use a
// separate "dest" below it.
std::filesystem::path WriteArchive(const TempDir& dir, Kind kind, const std::vector<Entry>& entries) {
  const std::filesystem::path file = dir / (kind == Kind::kTar ? "archive.tar" : "archive.zip");
  kind == Kind::kTar ? Fill<TarWriter>(file, entries) : Fill<StoredZipWriter>(file, entries);
  return file;
}

ProgramRun Unpack(const std::filesystem::path& archive, const std::filesystem::path& dest) {
  return RunCommandLine(Quoted(StandinProgram("tar.exe")) + L" -xf " + Quoted(archive) + L" -C " + Quoted(dest));
}

// Goes through the UTF-8 conversion because a path made from a plain string on Windows would be
// read in the ANSI code page.
std::filesystem::path FromUtf8(const std::string& name) { return launcher::PathFromUtf8(name).value(); }

TEST(TarStandinConcurrent, VersionNamesLiblzmaUnlessTold) {
  const TempDir dir;
  const ProgramRun with_xz = RunCommandLine(Quoted(StandinProgram("tar.exe")) + L" --version");
  EXPECT_EQ(with_xz.exit_code, 0);
  EXPECT_NE(with_xz.Text().find("liblzma"), std::string::npos) << with_xz.Text();

  // The default text has to be checked before this point, since the key changes what later runs
  // print.
  StandinControl control(dir / "control.txt");
  control.Set("tar.liblzma", "no");
  const ProgramRun without_xz = RunCommandLine(Quoted(StandinProgram("tar.exe")) + L" --version");
  EXPECT_EQ(without_xz.exit_code, 0);
  EXPECT_EQ(without_xz.Text().find("liblzma"), std::string::npos) << without_xz.Text();
}

// Folders, an empty file, a non-ASCII name, and a file larger than one copy piece (1 MiB).
TEST(TarStandinConcurrent, UnpacksPlainTarAndStoredZip) {
  // At 1.5 MiB the file needs one full copy piece and one half piece.
  std::string big(1536 * 1024, '\0');
  // The pattern repeats every 251 bytes, which does not divide 1 MiB: the second piece starts at
  // 1048576 % 251 = 149, not 0. Pieces that were repeated or swapped would therefore show up as
  // different bytes.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i % 251);
  const std::vector<Entry> entries = {{"top", "", true},
                                      {"top/sub/hello.txt", "hello"},
                                      {"top/empty", ""},
                                      {"top/na\xC3\xAFve.txt", "utf-8"},
                                      {"big.bin", big}};
  for (const Kind kind : {Kind::kTar, Kind::kZip}) {
    // A fresh folder for each kind keeps files unpacked from the tar from satisfying the checks on
    // the zip.
    const TempDir dir;
    const std::filesystem::path dest = dir / "dest";
    std::filesystem::create_directories(dest);
    const ProgramRun run = Unpack(WriteArchive(dir, kind, entries), dest);
    // Stops the test on failure, since comparing files after a failed unpack would only add noise.
    ASSERT_EQ(run.exit_code, 0) << run.Text();
    for (const Entry& entry : entries) {
      const std::filesystem::path unpacked = dest / FromUtf8(entry.name);
      if (entry.folder) {
        EXPECT_TRUE(std::filesystem::is_directory(unpacked)) << entry.name;
      } else {
        EXPECT_EQ(ReadFile(unpacked), entry.bytes) << entry.name;
      }
    }
  }
}

// Finds a file of that name anywhere under the folder.
bool FoundUnder(const std::filesystem::path& folder, const std::string& name) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().filename() == name) return true;
  }
  return false;
}

// Both separators are tried, because a backslash must count as one on each platform. Each name is
// tested in both archive kinds, as both unpackers have to go through the same name check.
TEST(TarStandinConcurrent, RefusesEntriesThatWouldLandOutsideTheDestination) {
  const char* const hostile[] = {"../evil.txt",   "top/../../evil.txt", "top\\..\\..\\evil.txt",
                                 "/tmp/evil.txt", "\\evil.txt",         "C:/evil.txt"};
  for (const Kind kind : {Kind::kTar, Kind::kZip}) {
    for (const char* name : hostile) {
      const TempDir dir;
      // With dest two levels down, "../evil.txt" and "top/../../evil.txt" would land in "deep",
      // still inside the folder that is searched below.
      const std::filesystem::path dest = dir / "deep" / "dest";
      std::filesystem::create_directories(dest);
      // The good entry comes first, so the refusal is shown to work in the middle of an archive
      // too.
      const ProgramRun run = Unpack(WriteArchive(dir, kind, {{"fine.txt", "fine"}, {name, "evil"}}), dest);
      EXPECT_EQ(run.exit_code, 1) << name;
      // Exit code 1 stands for every unpack error; the quoted name proves that this one was a
      // refusal of the name.
      EXPECT_NE(run.Text().find("refusing \"" + std::string(name) + "\""), std::string::npos) << run.Text();
      EXPECT_FALSE(FoundUnder(dir.path(), "evil.txt")) << name;
    }
  }
}

// One fault each, made from a good archive.
TEST(TarStandinConcurrent, RefusesDamagedArchives) {
  const std::vector<Entry> entries = {{"a.txt", std::string(700, 'a')}, {"b.txt", "b"}};
  // The offsets follow the layout. In the tar, a.txt has its header at 0 to 511 and its data up to
  // 1212, so 800 cuts inside the data, and byte 0 is the first letter of its name, covered by the
  // checksum. In the zip, a 30-byte header and a 5-byte name put the data at 35, so byte 40 is
  // data and byte 8 is the compression method. The sum 771 ends right after the data of b.txt.
  const struct {
    const char* what;
    Kind kind;
    void (*damage)(std::string&);
  } cases[] = {
      {"tar header changed", Kind::kTar, [](std::string& b) { b[0] = 'x'; }},
      {"tar cut inside data", Kind::kTar, [](std::string& b) { b.resize(800); }},
      {"tar without end blocks", Kind::kTar, [](std::string& b) { b.resize(2048); }},
      {"zip data changed", Kind::kZip, [](std::string& b) { b[40] ^= 1; }},
      {"zip entry compressed", Kind::kZip, [](std::string& b) { b[8] = 8; }},
      {"zip cut before its directory", Kind::kZip, [](std::string& b) { b.resize(30 + 5 + 700 + 30 + 5 + 1); }},
      {"no archive at all", Kind::kTar, [](std::string& b) { b = "just some text, no archive"; }},
  };
  for (const auto& c : cases) {
    const TempDir dir;
    const std::filesystem::path archive = WriteArchive(dir, c.kind, entries);
    std::string bytes = ReadFile(archive);
    c.damage(bytes);
    WriteFile(archive, bytes);
    std::filesystem::create_directories(dir / "dest");
    const ProgramRun run = Unpack(archive, dir / "dest");
    EXPECT_EQ(run.exit_code, 1) << c.what;
    // The prefix must stand at the very start, which shows that the program reported the fault
    // itself.
    EXPECT_EQ(run.Text().rfind("tar.exe: ", 0), 0u) << c.what << ": " << run.Text();
  }
}

TEST(TarStandinConcurrent, RefusesOtherCommandLinesAndAMissingDestination) {
  const TempDir dir;
  const std::filesystem::path archive = WriteArchive(dir, Kind::kTar, {{"a.txt", "a"}});
  const std::wstring tar = Quoted(StandinProgram("tar.exe"));
  const std::wstring a = Quoted(archive);
  const std::wstring d = Quoted(dir.path());
  for (const std::wstring& arguments : {std::wstring(), L" -tf " + a, L" -xf " + a, L" -xvf " + a + L" -C " + d,
                                        L" -x -f " + a + L" -C " + d, L" -xf " + a + L" -C " + d + L" more"}) {
    const ProgramRun run = RunCommandLine(tar + arguments);
    EXPECT_EQ(run.exit_code, 2) << run.Text();
  }
  // The command lines named this folder as destination, so a file here would mean one of them had
  // unpacked after all.
  EXPECT_FALSE(std::filesystem::exists(dir / "a.txt"));
  // This command line is well formed, so the missing folder gives 1 and not 2.
  EXPECT_EQ(Unpack(archive, dir / "missing").exit_code, 1);
}

}  // namespace
}  // namespace testing_support
