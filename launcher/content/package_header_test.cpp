/*
 * Checks the header decoding on packages built in memory from a spec. Acceptance and the numeric
 * fields are tested through a file on disk, the display name through the in-memory parser alone.
 * The eight-digit hex formatting is covered here as well.
 */
#include "launcher/content/package_header.h"

#include <gtest/gtest.h>

#include <vector>

#include "launcher/content/format_hex.h"
#include "testing/stfs_builder.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::StfsSpec;

TEST(FormatHex32, WritesEightUppercaseDigits) {
  EXPECT_EQ(FormatHex32(0x7000), "00007000");
  EXPECT_EQ(FormatHex32(0x4B530E29), "4B530E29");
  EXPECT_EQ(FormatHex32(0xFFFFFFFF), "FFFFFFFF");
}

// The sizes sit around the limit: 0x500 bytes are enough, 0x4FF are one too few, and 0x800 shows
// that a longer file is fine. The magic must match in case and in its trailing space.
TEST(ReadPackageHeader, RecognisesOnlyTheThreeMagicsInFullHeaders) {
  struct Case {
    const char* magic;
    std::size_t size;
    bool recognised;
  } cases[] = {
      {"CON ", 0x500, true},  {"LIVE", 0x500, true}, {"PIRS", 0x800, true},
      {"CON ", 0x4FF, false}, {"CON", 0x500, false}, {"con ", 0x500, false},
  };
  testing_support::TempDir dir;
  for (const Case& c : cases) {
    StfsSpec spec;
    spec.magic = c.magic;
    spec.total_size = c.size;
    testing_support::WriteFile(dir / "package", testing_support::BuildStfsHeader(spec));
    EXPECT_EQ(ReadPackageHeader(dir / "package").recognised, c.recognised) << c.magic << " " << c.size;
  }
  EXPECT_FALSE(ReadPackageHeader(dir / "missing").recognised);
  // A directory exists but is no regular file, so it must come back unrecognised like the missing
  // one.
  EXPECT_FALSE(ReadPackageHeader(dir.path()).recognised);
}

// The values read differently in the wrong byte order: 0xB4D2071A would come out as 0x1A07D2B4.
TEST(ReadPackageHeader, ReadsTheFieldsBigEndian) {
  StfsSpec spec;
  spec.content_type = 0x000B0000;
  spec.media_id = 0xB4D2071A;
  spec.title_id = 0x4B530E29;
  spec.display_name = u"Title Update 2";
  testing_support::TempDir dir;
  testing_support::WriteFile(dir / "tu", testing_support::BuildStfsHeader(spec));
  const PackageHeader header = ReadPackageHeader(dir / "tu");
  ASSERT_TRUE(header.recognised);
  EXPECT_EQ(header.magic, "CON ");
  EXPECT_EQ(header.content_type, 0x000B0000u);
  EXPECT_EQ(header.media_id, 0xB4D2071Au);
  EXPECT_EQ(header.title_id, 0x4B530E29u);
  EXPECT_EQ(header.display_name, "Title Update 2");
}

PackageHeader ParseName(const std::u16string& name) {
  StfsSpec spec;
  spec.display_name = name;
  const std::string bytes = testing_support::BuildStfsHeader(spec);
  return ParsePackageHeader(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Expected names are spelled as UTF-8 bytes: U+00E9 takes two, U+30B2 three. The literal with the
// surrogate is split before its "B" because the hex escape would otherwise take that letter as
// another digit.
TEST(ReadPackageHeader, ConvertsTheDisplayNameUnitByUnit) {
  EXPECT_EQ(ParseName(u"").display_name, "");
  EXPECT_EQ(ParseName(u"Caf\u00e9 \u30b2").display_name, "Caf\xC3\xA9 \xE3\x82\xB2");
  // A lone surrogate is kept, on its own in three bytes.
  EXPECT_EQ(ParseName(std::u16string(u"A") + char16_t(0xD800) + u"B").display_name,
            "A\xED\xA0\x80"
            "B");
  // All 64 units are used when no zero unit ends the name early; nothing beyond them.
  const std::u16string full(64, u'x');
  // Of these 66 units the loop stops after 64, so "yz" must not appear.
  EXPECT_EQ(ParseName(full + u"yz").display_name, std::string(64, 'x'));
}

}  // namespace
}  // namespace launcher
