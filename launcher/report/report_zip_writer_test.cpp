#include "launcher/report/report_zip_writer.h"

#include <gtest/gtest.h>

#include <random>

#include "launcher/tools/zip_names.h"
#include "testing/temp_dir.h"
#include "testing/zip_entries.h"

namespace launcher {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

struct Written {
  std::string name;
  std::string bytes;
  std::uint16_t method;  // what the writer should have chosen
};

std::string RandomBytes(std::size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

std::string LogLines(std::size_t lines) {
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) text += "[" + std::to_string(i) + "/563] Building CXX object rf2.cpp.obj\r\n";
  return text;
}

// What the writer makes is read back twice, by the self-install's zip name reader and by a reader
// that inflates each entry with zlib and checks its CRC-32: in the Windows build too, where no
// bsdtar can be run.
TEST(ReportZipWriter, EntriesReadBackWithTheirBytesNamesAndMethods) {
  const Written written[] = {
      {"Orvane-build.log", LogLines(20000), 8},  // text deflates
      {"empty.txt", "", 0},                      // nothing to deflate
      {"logs/s\xC3\xA9"
       "ance.log",
       "one line\n", 0},                     // too small to shrink; a UTF-8 name
      {"noise.bin", RandomBytes(70000), 0},  // deflating would make it larger
  };
  TempDir dir;
  std::string zip;
  ReportZipWriter writer(
      [&](std::string_view bytes) {
        zip += bytes;
        return true;
      },
      ToDosTime(std::tm{}));
  for (const Written& entry : written) ASSERT_TRUE(writer.Add(entry.name, entry.bytes)) << entry.name;
  ASSERT_TRUE(writer.Finish());
  WriteFile(dir / "report.zip", zip);

  const std::optional<std::vector<std::string>> names = ReadZipNames(dir / "report.zip");
  ASSERT_TRUE(names);
  std::string problem;
  const std::optional<std::vector<testing_support::ZipEntry>> entries =
      testing_support::ReadZipEntries(dir / "report.zip", problem);
  ASSERT_TRUE(entries) << problem;
  ASSERT_EQ(names->size(), std::size(written));
  ASSERT_EQ(entries->size(), std::size(written));
  for (std::size_t i = 0; i < std::size(written); ++i) {
    EXPECT_EQ((*names)[i], written[i].name);
    EXPECT_EQ((*entries)[i].name, written[i].name);
    EXPECT_EQ((*entries)[i].method, written[i].method) << written[i].name;
    EXPECT_TRUE((*entries)[i].bytes == written[i].bytes) << written[i].name;
  }
  EXPECT_LT(zip.size(), written[0].bytes.size() / 4) << "the log was not deflated";
}

TEST(ReportZipWriter, AFailedWriteStopsTheWriter) {
  int writes_left = 2;  // the first header and its name
  ReportZipWriter writer([&](std::string_view) { return writes_left-- > 0; }, DosTime{});
  EXPECT_FALSE(writer.Add("a.txt", "some bytes, deflated or not"));
  EXPECT_FALSE(writer.Add("b.txt", "more"));
  EXPECT_FALSE(writer.Finish());
}

// Names are flagged as UTF-8: one that is not, or that some readers split at a backslash, is
// refused before a byte of it is written, rather than breaking the reading of the whole archive.
TEST(ReportZipWriter, OnlyNamesEveryReaderTakesAsTheyAreGoIn) {
  EXPECT_TRUE(
      IsPortableEntryName("logs/s\xC3\xA9"
                          "ance.log"));
  EXPECT_TRUE(IsPortableEntryName("logs/rf2 (copy) #2.log"));
  for (const std::string bad : {"logs/\xFF.log", "logs/\xED\xA0\x80.log" /* a lone surrogate, as Windows may hold */,
                                "logs/a\\b.log", "logs/a\nb.log", "logs/\x7F.log"}) {
    EXPECT_FALSE(IsPortableEntryName(bad)) << bad;
    std::string zip;
    ReportZipWriter writer(
        [&](std::string_view bytes) {
          zip += bytes;
          return true;
        },
        DosTime{});
    EXPECT_FALSE(writer.Add(bad, "x")) << bad;
    EXPECT_EQ(zip, "") << bad;
  }
}

}  // namespace
}  // namespace launcher
