// Links inside the destination, made as a player or another program could have left them.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "launcher/platform/destination_writer.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// DEST/sub links to a folder outside DEST: writing DEST/sub/... would write there.
TEST(DestinationWriterPosixTest, AFolderThatIsALinkStopsTheWork) {
  TempDir dir;
  std::filesystem::create_directories(dir / "outside");
  std::filesystem::create_directories(dir / "out" / "real");
  std::filesystem::create_directory_symlink(dir / "outside", dir / "out" / "real" / "sub");
  WriteFile(dir / "source", "s");
  DestinationWriter writer(dir / "out");
  for (const WriteStatus& status :
       {writer.WriteWholeFile("real/sub/file", "x"), writer.CreateFolders("real/sub/deeper"),
        writer.CopyFileInto(dir / "source", "real/sub/copy", {}, {})}) {
    EXPECT_EQ(status.failure, WriteFailure::LinkInTheWay);
    EXPECT_EQ(status.path, dir / "out" / "real" / "sub");
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir / "outside"));
  WriteFile(dir / "outside" / "file", "1");
  EXPECT_FALSE(writer.HasFile("real/sub/file", 1));  // not reached through the link either
}

TEST(DestinationWriterPosixTest, AFileThatIsALinkIsReplacedNotWrittenThrough) {
  TempDir dir;
  WriteFile(dir / "victim", "precious");
  std::filesystem::create_directories(dir / "out");
  std::filesystem::create_symlink(dir / "victim", dir / "out" / "file");
  // A link planted where the temporary file goes is replaced as well.
  std::filesystem::create_symlink(dir / "victim", dir / "out" / TemporaryNameFor("other"));
  DestinationWriter writer(dir / "out");
  EXPECT_FALSE(writer.HasFile("file", 8));
  ASSERT_TRUE(writer.WriteWholeFile("file", "new").ok());
  ASSERT_TRUE(writer.WriteWholeFile("other", "new").ok());
  EXPECT_EQ(ReadFile(dir / "victim"), "precious");
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "out" / "file"));
  EXPECT_EQ(ReadFile(dir / "out" / "file"), "new");
  EXPECT_EQ(ReadFile(dir / "out" / "other"), "new");
}

// Whatever stands at the place of a file opened in place and is not a plain file of one name is
// replaced, so nothing it leads to is emptied, written or locked: a link (to a file or to nowhere),
// a second name of a file elsewhere, a pipe (which an open for writing would wait on).
TEST(DestinationWriterPosixTest, AFileOpenedInPlaceReplacesWhatIsNotAPlainFileAtItsPlace) {
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path& victim, const std::filesystem::path& place)> make;
  } cases[] = {
      {"a link", [](const auto& victim, const auto& place) { std::filesystem::create_symlink(victim, place); }},
      {"a link to nowhere",
       [](const auto& victim, const auto& place) { std::filesystem::create_symlink(victim.string() + "-new", place); }},
      {"a hard link", [](const auto& victim, const auto& place) { std::filesystem::create_hard_link(victim, place); }},
      {"a pipe", [](const auto&, const auto& place) { ASSERT_EQ(::mkfifo(place.c_str(), 0666), 0); }},
  };
  for (const auto& c : cases) {
    for (const InPlaceOpen how : {InPlaceOpen::Keep, InPlaceOpen::Truncate}) {
      SCOPED_TRACE(std::string(c.what) + (how == InPlaceOpen::Keep ? ", kept" : ", emptied"));
      TempDir dir;
      WriteFile(dir / "victim", "precious");
      std::filesystem::create_directories(dir / "out");
      c.make(dir / "victim", dir / "out" / "file");
      InPlaceFile file;
      ASSERT_TRUE(DestinationWriter(dir / "out").OpenInPlace("file", how, file).ok());
      std::FILE* stream = file.ReleaseAsTextStream();
      ASSERT_NE(stream, nullptr);
      std::fputs("mine", stream);
      std::fclose(stream);
      EXPECT_EQ(ReadFile(dir / "victim"), "precious");
      EXPECT_FALSE(std::filesystem::exists(dir / "victim-new"));
      EXPECT_EQ(std::filesystem::symlink_status(dir / "out" / "file").type(), std::filesystem::file_type::regular);
      EXPECT_EQ(std::filesystem::hard_link_count(dir / "out" / "file"), 1u);
      EXPECT_EQ(ReadFile(dir / "out" / "file"), "mine");
    }
  }
}

// The root is where the player chose to put things, link or not.
TEST(DestinationWriterPosixTest, TheRootItselfMayBeALink) {
  TempDir dir;
  std::filesystem::create_directories(dir / "elsewhere");
  std::filesystem::create_directory_symlink(dir / "elsewhere", dir / "install");
  DestinationWriter writer(dir / "install" / "game");
  ASSERT_TRUE(writer.WriteWholeFile("a/file", "x").ok());
  EXPECT_EQ(ReadFile(dir / "elsewhere" / "game" / "a" / "file"), "x");
  EXPECT_TRUE(writer.HasFile("a/file", 1));
}

}  // namespace
}  // namespace launcher
