// The ustar writer checked against offsets and sums worked out by hand from the format's rules.
#include "testing/tar_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "testing/temp_dir.h"

namespace testing_support {
namespace {

// The checksum of this header, byte by byte: name "a" 97; mode "0000644" 4*48+54+52+52 = 350;
// uid and gid "0000000" 336 each; size "00000000005" 10*48+53 = 533; time 1735689600 is octal
// "14735102600", 11*48+29 = 557; the checksum field itself as eight spaces 256; type '0' 48;
// "ustar" 559; version "00" 96. Sum 3168, octal 6140.
TEST(TarWriterTest, HeaderFieldsAndChecksumSitWhereUstarPutsThem) {
  const std::string header = UstarHeader("a", 5, kTarFile, 0644);
  ASSERT_EQ(header.size(), 512u);
  EXPECT_EQ(header.substr(0, 2), std::string("a\0", 2));
  EXPECT_EQ(header.substr(100, 8), std::string("0000644\0", 8));
  EXPECT_EQ(header.substr(124, 12), std::string("00000000005\0", 12));
  EXPECT_EQ(header.substr(136, 12), std::string("14735102600\0", 12));
  EXPECT_EQ(header.substr(148, 8), std::string("006140\0 ", 8));
  EXPECT_EQ(header[156], '0');
  EXPECT_EQ(header.substr(257, 8), std::string("ustar\0"
                                               "00",
                                               8));
  EXPECT_EQ(header.substr(345, 155), std::string(155, '\0'));  // no prefix

  EXPECT_THROW(UstarHeader(std::string(101, 'n'), 0, kTarFile, 0644), std::invalid_argument);
}

// A folder, a 600-byte file (two blocks once padded) and an empty file:
// 0 folder header, 512 file header, 1024 data (600 bytes, zeros to 2048), 2048 empty file's
// header, 2560 and 3072 the two zero blocks; 3584 bytes in all.
TEST(TarWriterTest, DataIsPaddedToBlocksAndTwoZeroBlocksEndTheArchive) {
  const TempDir dir;
  TarWriter writer(dir / "a.tar");
  writer.AddFolder("top");
  writer.AddFile("top/data", std::string(600, 'x'), 0755);
  writer.AddFile("empty", "");
  writer.Finish();
  const std::string tar = ReadFile(dir / "a.tar");
  ASSERT_EQ(tar.size(), 3584u);
  EXPECT_EQ(tar.substr(0, 5), std::string("top/\0", 5));
  EXPECT_EQ(tar[156], '5');
  EXPECT_EQ(tar.substr(512 + 100, 8), std::string("0000755\0", 8));
  EXPECT_EQ(tar.substr(512 + 124, 12), std::string("00000001130\0", 12));  // 600 = octal 1130
  EXPECT_EQ(tar.substr(1024, 600), std::string(600, 'x'));
  EXPECT_EQ(tar.substr(1624, 424), std::string(424, '\0'));
  EXPECT_EQ(tar.substr(2048, 6), std::string("empty\0", 6));
  EXPECT_EQ(tar.substr(2560), std::string(1024, '\0'));
}

}  // namespace
}  // namespace testing_support
