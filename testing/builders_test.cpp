// The builders are checked against offsets worked out by hand from the formats, not against the
// launcher's own readers, so that a shared mistake cannot hide.
#include <gtest/gtest.h>

#include "testing/stfs_builder.h"
#include "testing/xex_builder.h"

namespace testing_support {
namespace {

unsigned Byte(const std::string& bytes, std::size_t i) { return static_cast<unsigned char>(bytes.at(i)); }

TEST(Builders, XexPlacesMagicSecurityOffsetAndMediaId) {
  XexSpec spec;
  spec.security_info_offset = 0x24;
  spec.media_id = 0xB4D2071A;
  spec.total_size = 0x200;
  const std::string xex = BuildXex(spec);
  ASSERT_EQ(xex.size(), 0x200u);
  EXPECT_EQ(xex.substr(0, 4), "XEX2");
  EXPECT_EQ(Byte(xex, 0x10), 0x00u);
  EXPECT_EQ(Byte(xex, 0x13), 0x24u);
  // 0x24 + 0x14C = 0x170
  EXPECT_EQ(Byte(xex, 0x170), 0xB4u);
  EXPECT_EQ(Byte(xex, 0x173), 0x1Au);
}

TEST(Builders, XexLeavesOutFieldsThatDoNotFit) {
  XexSpec spec;
  spec.total_size = 3;
  EXPECT_EQ(BuildXex(spec), "XEX");
}

TEST(Builders, StfsHeaderPlacesFieldsBigEndian) {
  StfsSpec spec;
  spec.magic = "LIVE";
  spec.content_type = 0x000B0000;
  spec.media_id = 0x01020304;
  spec.title_id = 0x4B530E29;
  spec.display_name = u"A\u00e9";
  spec.total_size = 0x500;
  const std::string header = BuildStfsHeader(spec);
  ASSERT_EQ(header.size(), 0x500u);
  EXPECT_EQ(header.substr(0, 4), "LIVE");
  EXPECT_EQ(Byte(header, 0x345), 0x0Bu);
  EXPECT_EQ(Byte(header, 0x354), 0x01u);
  EXPECT_EQ(Byte(header, 0x357), 0x04u);
  EXPECT_EQ(Byte(header, 0x360), 0x4Bu);
  EXPECT_EQ(Byte(header, 0x411), 0x00u);
  EXPECT_EQ(Byte(header, 0x412), 'A');
  EXPECT_EQ(Byte(header, 0x413), 0x00u);
  EXPECT_EQ(Byte(header, 0x414), 0xE9u);
  EXPECT_EQ(Byte(header, 0x415), 0x00u);  // the name ends with a zero unit
}

}  // namespace
}  // namespace testing_support
