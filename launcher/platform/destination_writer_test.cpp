#include "launcher/platform/destination_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "launcher/platform/text_line_end.h"
#include "launcher/platform/utf8.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// Every name in a folder, so that a test sees any temporary file left behind.
std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(PathToUtf8(entry.path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DestinationWriterTest, AFileAppearsUnderItsNameOnlyWhenCommitted) {
  TempDir dir;
  WriteFile(dir / "out" / "a" / "b" / "file", "old");
  DestinationWriter writer(dir / "out");
  {
    DestinationFile file;
    ASSERT_TRUE(writer.Create("a/b/file", file).ok());
    ASSERT_TRUE(file.Write("new bytes", 9).ok());
    EXPECT_EQ(ReadFile(dir / "out" / "a" / "b" / "file"), "old");  // still the complete old file
    ASSERT_TRUE(file.Commit().ok());
  }
  EXPECT_EQ(ReadFile(dir / "out" / "a" / "b" / "file"), "new bytes");
  EXPECT_EQ(NamesIn(dir / "out" / "a" / "b"), std::vector<std::string>{"file"});

  // Abandoned before its commit: the old file stays and the temporary file goes.
  {
    DestinationFile file;
    ASSERT_TRUE(writer.Create("a/b/file", file).ok());
    ASSERT_TRUE(file.Write("half", 4).ok());
  }
  EXPECT_EQ(ReadFile(dir / "out" / "a" / "b" / "file"), "new bytes");
  EXPECT_EQ(NamesIn(dir / "out" / "a" / "b"), std::vector<std::string>{"file"});
}

TEST(DestinationWriterTest, ATemporaryFileLeftByAKilledRunIsOverwritten) {
  TempDir dir;
  const std::filesystem::path leftover = dir / "out" / TemporaryNameFor("file");
  WriteFile(leftover, std::string(100, 'x'));
  DestinationWriter writer(dir / "out");
  ASSERT_TRUE(writer.WriteWholeFile("file", "abc").ok());
  EXPECT_EQ(ReadFile(dir / "out" / "file"), "abc");
  EXPECT_FALSE(std::filesystem::exists(leftover));
}

TEST(DestinationWriterTest, TemporaryNamesStayWithinTheNameLimit) {
  EXPECT_EQ(TemporaryNameFor("default.xexp"), std::filesystem::path("default.xexp.orvane-part"));
  const std::string long_name(250, 'n');
  const std::string other_long_name = std::string(249, 'n') + "m";
  const std::string temporary = PathToUtf8(TemporaryNameFor(long_name));
  EXPECT_EQ(temporary.size(), 255u);
  EXPECT_EQ(temporary.substr(0, 234), std::string(234, 'n'));
  EXPECT_EQ(temporary.substr(243), ".orvane-part");
  EXPECT_EQ(TemporaryNameFor(long_name), TemporaryNameFor(long_name));  // found again by the next run
  EXPECT_NE(TemporaryNameFor(long_name), TemporaryNameFor(other_long_name));
  // Long names still get temporary files that can be made, and two can be open at once.
  TempDir dir;
  DestinationWriter writer(dir.path());
  DestinationFile first, second;
  ASSERT_TRUE(writer.Create(long_name, first).ok());
  ASSERT_TRUE(first.Write("1", 1).ok());
  ASSERT_TRUE(writer.Create(other_long_name, second).ok());
  ASSERT_TRUE(second.Write("2", 1).ok());
  ASSERT_TRUE(first.Commit().ok());
  ASSERT_TRUE(second.Commit().ok());
  EXPECT_EQ(ReadFile(dir / long_name), "1");
  EXPECT_EQ(ReadFile(dir / other_long_name), "2");
}

TEST(DestinationWriterTest, HasFileIsTrueOnlyForAPlainFileOfThatSize) {
  TempDir dir;
  WriteFile(dir / "out" / "sub" / "file", "12345");
  std::filesystem::create_directories(dir / "out" / "folder");
  DestinationWriter writer(dir / "out");
  EXPECT_TRUE(writer.HasFile("sub/file", 5));
  EXPECT_FALSE(writer.HasFile("sub/file", 4));
  EXPECT_FALSE(writer.HasFile("folder", 4096));
  EXPECT_FALSE(writer.HasFile("sub/missing", 0));
  EXPECT_FALSE(writer.HasFile("missing/file", 0));
  EXPECT_FALSE(DestinationWriter(dir / "no root").HasFile("file", 0));
  EXPECT_FALSE(std::filesystem::exists(dir / "no root"));  // asking made nothing
}

TEST(DestinationWriterTest, FailuresSayWhatAndWhere) {
  TempDir dir;
  std::filesystem::create_directories(dir / "out" / "taken");
  WriteFile(dir / "out" / "plain", "a file where a folder should be");
  DestinationWriter writer(dir / "out");
  const struct {
    const char* relative;
    std::filesystem::path where;
  } cases[] = {
      {"taken", dir / "out" / "taken"},  // a folder in the file's place
      {"plain/inside", dir / "out" / "plain"},
      {"../escape", dir / "out" / ".." / "escape"},  // never outside the root
      {"a/./b", dir / "out" / "a" / "." / "b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.relative);
    const WriteStatus status = writer.WriteWholeFile(c.relative, "x");
    EXPECT_EQ(status.failure, WriteFailure::CannotCreate);
    EXPECT_EQ(status.path, c.where);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "escape"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "out" / "taken"));
  EXPECT_FALSE(writer.WriteWholeFile("plain/inside", "x").system_text.empty());
  EXPECT_EQ(LinkInTheWayText(dir / "out" / "sub"),
            "Cannot write " + PathToUtf8(dir / "out" / "sub") + ": a link is in the way. Remove it and try again.");
}

TEST(DestinationWriterTest, CopyReportsProgressPerPieceAndStopsWhenCancelled) {
  TempDir dir;
  std::string bytes(9 << 20, '\0');  // past one 8 MiB piece
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 13 + i / 4096);
  WriteFile(dir / "source", bytes);
  DestinationWriter writer(dir / "out");
  std::vector<std::uint64_t> done;
  const WriteStatus copied = writer.CopyFileInto(dir / "source", "copy/file",
                                                 [&done](std::uint64_t bytes_done, std::uint64_t total) {
                                                   EXPECT_EQ(total, 9u << 20);
                                                   done.push_back(bytes_done);
                                                 },
                                                 {});
  ASSERT_TRUE(copied.ok()) << copied.system_text;
  EXPECT_EQ(done, (std::vector<std::uint64_t>{8u << 20, 9u << 20}));
  EXPECT_EQ(ReadFile(dir / "out" / "copy" / "file"), bytes);

  int asked = 0;
  const WriteStatus cancelled = writer.CopyFileInto(dir / "source", "cancelled", {}, [&asked] { return ++asked == 2; });
  EXPECT_EQ(cancelled.failure, WriteFailure::Cancelled);
  EXPECT_EQ(NamesIn(dir / "out"), std::vector<std::string>{"copy"});

  EXPECT_EQ(writer.CopyFileInto(dir / "missing", "x", {}, {}).failure, WriteFailure::ReadFailed);
  EXPECT_EQ(writer.CopyFileInto(dir / "out", "x", {}, {}).failure, WriteFailure::ReadFailed);  // a folder
  EXPECT_TRUE(writer.CopyFileInto(dir / "out" / "copy" / "file", "copy/again", {}, {}).ok());
}

// A file opened in place is the file under its own name from the start, with no temporary file
// beside it: kept or emptied as asked, written as text and readable while it is open, and locked
// by one open at a time.
TEST(DestinationWriterTest, AFileOpenedInPlaceIsKeptOrEmptiedAndLockedByOneOpenAtATime) {
  TempDir dir;
  WriteFile(dir / "out" / "lock", "kept");
  WriteFile(dir / "out" / "logs" / "log", "the last run's");
  DestinationWriter writer(dir / "out");

  InPlaceFile lock;
  ASSERT_TRUE(writer.OpenInPlace("lock", InPlaceOpen::Keep, lock).ok());
  EXPECT_EQ(ReadFile(dir / "out" / "lock"), "kept");
  EXPECT_EQ(lock.TryLockExclusive().outcome, FileLock::Taken);
  InPlaceFile other;  // another run's open of the same file
  ASSERT_TRUE(writer.OpenInPlace("lock", InPlaceOpen::Keep, other).ok());
  EXPECT_EQ(other.TryLockExclusive().outcome, FileLock::Held);
  lock = InPlaceFile();
  EXPECT_EQ(other.TryLockExclusive().outcome, FileLock::Taken);

  InPlaceFile log;
  ASSERT_TRUE(writer.OpenInPlace("logs/log", InPlaceOpen::Truncate, log).ok());
  EXPECT_EQ(ReadFile(dir / "out" / "logs" / "log"), "");
  std::FILE* stream = log.ReleaseAsTextStream();
  ASSERT_NE(stream, nullptr);
  EXPECT_FALSE(log.is_open());
  std::fputs("a line\n", stream);
  std::fflush(stream);
  EXPECT_EQ(ReadFile(dir / "out" / "logs" / "log"), std::string("a line") + kTextLineEnd);
  std::fclose(stream);
  EXPECT_EQ(NamesIn(dir / "out" / "logs"), std::vector<std::string>{"log"});

  std::filesystem::create_directories(dir / "out" / "folder");
  InPlaceFile refused;
  EXPECT_EQ(writer.OpenInPlace("folder", InPlaceOpen::Truncate, refused).failure, WriteFailure::CannotCreate);
  EXPECT_FALSE(refused.is_open());
}

// A download that goes on writes in place, after the bytes already there, and only into a plain
// file that is there already.
TEST(DestinationWriterTest, OpenForAppendAddsToTheEndOfAnExistingFileOnly) {
  TempDir dir;
  WriteFile(dir / "out" / "sub" / "tool.zip.part", "abc");
  std::filesystem::create_directories(dir / "out" / "a-folder");
  DestinationWriter writer(dir / "out");
  AppendingFile file;
  ASSERT_TRUE(writer.OpenForAppend("sub/tool.zip.part", file).ok());
  EXPECT_EQ(file.size(), 3u);
  ASSERT_TRUE(file.Write("defg", 4).ok());
  EXPECT_EQ(file.size(), 7u);
  ASSERT_TRUE(file.Close().ok());
  EXPECT_EQ(ReadFile(dir / "out" / "sub" / "tool.zip.part"), "abcdefg");
  EXPECT_EQ(NamesIn(dir / "out" / "sub"), std::vector<std::string>{"tool.zip.part"});

  // A file with a second name would change under that name too.
  WriteFile(dir / "out" / "linked.part", "xyz");
  std::filesystem::create_hard_link(dir / "out" / "linked.part", dir / "other name");
  for (const char* refused : {"sub/missing.part", "a-folder", "missing-folder/x.part", "linked.part"}) {
    SCOPED_TRACE(refused);
    const WriteStatus status = writer.OpenForAppend(refused, file);
    EXPECT_EQ(status.failure, WriteFailure::CannotCreate);
    EXPECT_FALSE(file.is_open());
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "out" / "sub" / "missing.part"));
  EXPECT_FALSE(std::filesystem::exists(dir / "out" / "missing-folder"));
  EXPECT_EQ(ReadFile(dir / "other name"), "xyz");
}

// Two writers making the same file at once (two programs saving one report): with temporary files
// of their own, each commits its whole file, and the last one stays.
TEST(DestinationWriterTest, OwnTemporaryFilesLetTwoWritersMakeOneFileAtOnce) {
  TempDir dir;
  DestinationWriter one(dir.path());
  DestinationWriter other(dir.path());
  DestinationFile first, second;
  ASSERT_TRUE(one.Create("report.zip", first, TemporaryFile::Own).ok());
  ASSERT_TRUE(first.Write("first", 5).ok());
  ASSERT_TRUE(other.Create("report.zip", second, TemporaryFile::Own).ok());
  ASSERT_TRUE(second.Write("second", 6).ok());
  EXPECT_EQ(NamesIn(dir.path()).size(), 2u);  // two temporary files
  ASSERT_TRUE(first.Commit().ok());
  EXPECT_EQ(ReadFile(dir / "report.zip"), "first");
  ASSERT_TRUE(second.Commit().ok());
  EXPECT_EQ(ReadFile(dir / "report.zip"), "second");
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"report.zip"});
}

}  // namespace
}  // namespace launcher
