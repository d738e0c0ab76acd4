// The stored-zip writer checked against offsets worked out by hand from the format's rules.
#include "testing/stored_zip_writer.h"

#include <gtest/gtest.h>

#include "testing/standins/common/crc32.h"
#include "testing/temp_dir.h"

namespace testing_support {
namespace {

std::uint32_t Le(const std::string& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

TEST(StoredZipWriterTest, Crc32GivesTheStandardCheckValueInOneGoOrInPieces) {
  EXPECT_EQ(standin::Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(standin::Crc32(standin::Crc32("1234"), "56789", 5), 0xCBF43926u);
  EXPECT_EQ(standin::Crc32("hello"), 0x3610A686u);
}

// "a.txt" holding "hello", then the folder "d/":
//   0    local header of a.txt (30 bytes), name at 30, data at 35
//   40   local header of d/, name at 70
//   72   central header of a.txt (46 bytes), name at 118
//   123  central header of d/, name at 169
//   171  end record (22 bytes); 193 bytes in all; the directory is 51 + 48 = 99 bytes
TEST(StoredZipWriterTest, EntriesAreStoredAtHandComputedOffsets) {
  const TempDir dir;
  StoredZipWriter writer(dir / "a.zip");
  writer.AddFile("a.txt", "hello", 0644);
  writer.AddFolder("d");
  writer.Finish();
  const std::string zip = ReadFile(dir / "a.zip");
  ASSERT_EQ(zip.size(), 193u);

  EXPECT_EQ(zip.substr(0, 4), "PK\x03\x04");
  EXPECT_EQ(Le(zip, 6, 2), 0x0800u);  // UTF-8 names
  EXPECT_EQ(Le(zip, 8, 2), 0u);       // stored
  EXPECT_EQ(Le(zip, 14, 4), 0x3610A686u);
  EXPECT_EQ(Le(zip, 18, 4), 5u);  // packed size
  EXPECT_EQ(Le(zip, 22, 4), 5u);  // size
  EXPECT_EQ(Le(zip, 26, 2), 5u);  // name length
  EXPECT_EQ(Le(zip, 28, 2), 0u);  // extra length
  EXPECT_EQ(zip.substr(30, 10), "a.txthello");

  EXPECT_EQ(zip.substr(40, 4), "PK\x03\x04");
  EXPECT_EQ(Le(zip, 40 + 22, 4), 0u);
  EXPECT_EQ(zip.substr(70, 2), "d/");

  EXPECT_EQ(zip.substr(72, 4), "PK\x01\x02");
  EXPECT_EQ(Le(zip, 72 + 38, 4), 0100644u << 16);  // regular file, rw-r--r--
  EXPECT_EQ(Le(zip, 72 + 42, 4), 0u);              // its local header
  EXPECT_EQ(zip.substr(118, 5), "a.txt");
  EXPECT_EQ(Le(zip, 123 + 38, 4), 0040755u << 16 | 0x10);  // folder, for Unix and for DOS
  EXPECT_EQ(Le(zip, 123 + 42, 4), 40u);

  EXPECT_EQ(zip.substr(171, 4), "PK\x05\x06");
  EXPECT_EQ(Le(zip, 171 + 8, 2), 2u);    // entries on this disk
  EXPECT_EQ(Le(zip, 171 + 10, 2), 2u);   // entries in all
  EXPECT_EQ(Le(zip, 171 + 12, 4), 99u);  // directory size
  EXPECT_EQ(Le(zip, 171 + 16, 4), 72u);  // directory offset
}

}  // namespace
}  // namespace testing_support
