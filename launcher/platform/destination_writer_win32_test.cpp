#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "launcher/platform/destination_writer.h"
#include "launcher/platform/unique_handle_win32.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::TempDir;

// Read back with a prefix written out here, so the check does not lean on the writer's own
// conversion of the path.
std::string ReadExtended(const std::filesystem::path& absolute) {
  const std::wstring path = L"\\\\?\\" + absolute.native();
  UniqueFileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return "(cannot open)";
  char bytes[64] = {};
  DWORD got = 0;
  if (!ReadFile(file.Get(), bytes, sizeof bytes, &got, nullptr)) return "(cannot read)";
  return std::string(bytes, got);
}

// A deep game folder in a long install path: 300 characters and more.
TEST(DestinationWriterWin32Test, PathsPastTheOldLimitAreWritten) {
  TempDir dir;
  std::filesystem::path relative;
  for (int i = 0; i < 6; ++i) relative /= std::wstring(45, static_cast<wchar_t>(L'a' + i));
  relative /= L"default.xexp";
  const std::filesystem::path target = dir.path() / relative;
  ASSERT_GT(target.native().size(), 300u);
  testing_support::WriteFile(dir / "source", "patch");
  DestinationWriter writer(dir.path());
  const WriteStatus status = writer.CopyFileInto(dir / "source", relative, {}, {});
  ASSERT_TRUE(status.ok()) << status.system_text;
  EXPECT_EQ(ReadExtended(target), "patch");
  EXPECT_TRUE(writer.HasFile(relative, 5));
  // And a second time over the first: the rename replaces it.
  EXPECT_TRUE(writer.CopyFileInto(dir / "source", relative, {}, {}).ok());
}

TEST(DestinationWriterWin32Test, AFolderThatIsALinkStopsTheWork) {
  TempDir dir;
  std::filesystem::create_directories(dir / "outside");
  std::filesystem::create_directories(dir / "out");
  const std::filesystem::path link = dir / "out" / "sub";
  if (!CreateSymbolicLinkW(link.c_str(), (dir / "outside").c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY) ||
      (GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) == 0 ||
      GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES) {
    GTEST_SKIP() << "no symbolic link can be made here (Wine 8 reports success but makes none)";
  }
  DestinationWriter writer(dir / "out");
  const WriteStatus status = writer.CreateFolders("sub/deeper");
  EXPECT_EQ(status.failure, WriteFailure::LinkInTheWay);
  EXPECT_EQ(status.path, link);
  EXPECT_TRUE(std::filesystem::is_empty(dir / "outside"));
}

// A second name of a file elsewhere at the place of a file opened in place is replaced: the other
// file is not emptied, and what is written lands in a file of one name.
TEST(DestinationWriterWin32Test, AFileOpenedInPlaceReplacesASecondNameOfAnotherFile) {
  TempDir dir;
  testing_support::WriteFile(dir / "victim", "precious");
  std::filesystem::create_directories(dir / "out");
  if (!CreateHardLinkW((dir / "out" / "log").c_str(), (dir / "victim").c_str(), nullptr)) {
    GTEST_SKIP() << "no hard link can be made here";
  }
  InPlaceFile file;
  ASSERT_TRUE(DestinationWriter(dir / "out").OpenInPlace("log", InPlaceOpen::Truncate, file).ok());
  std::FILE* stream = file.ReleaseAsTextStream();
  ASSERT_NE(stream, nullptr);
  std::fputs("mine", stream);
  std::fclose(stream);
  EXPECT_EQ(testing_support::ReadFile(dir / "victim"), "precious");
  EXPECT_EQ(testing_support::ReadFile(dir / "out" / "log"), "mine");
  EXPECT_EQ(std::filesystem::hard_link_count(dir / "out" / "log"), 1u);
}

}  // namespace
}  // namespace launcher
