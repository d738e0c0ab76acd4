#include "launcher/tools/zip_names.h"

#include <gtest/gtest.h>

#include <sstream>

#include "testing/stored_zip_writer.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::TempDir;

void Le(std::string& bytes, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

struct RawEntry {
  std::string name;
  std::string local_name;     // the name the local header carries
  bool zip64_offset = false;  // the central offset field is full and the offset is in the extra field
};

// A zip archive of empty stored entries, byte by byte from the format's layout, so that each
// damage below can be made at a known offset. With `zip64`, the end record's fields are full and
// a zip64 end record and its locator carry the values.
std::string RawZip(const std::vector<RawEntry>& entries, bool zip64 = false) {
  std::string zip;
  std::vector<std::uint64_t> offsets;
  for (const RawEntry& entry : entries) {
    offsets.push_back(zip.size());
    Le(zip, 0x04034B50, 4);
    Le(zip, 10, 2);        // version needed
    zip.append(20, '\0');  // flags, method, time, date, crc and both sizes
    Le(zip, entry.local_name.size(), 2);
    Le(zip, 0, 2);  // extra length
    zip += entry.local_name;
  }
  const std::uint64_t directory = zip.size();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const RawEntry& entry = entries[i];
    Le(zip, 0x02014B50, 4);
    Le(zip, 3 << 8 | 20, 2);  // made by Unix
    Le(zip, 10, 2);
    zip.append(16, '\0');  // flags, method, time, date, crc, packed size
    Le(zip, 0, 4);         // size
    Le(zip, entry.name.size(), 2);
    Le(zip, entry.zip64_offset ? 12 : 0, 2);
    zip.append(2 + 2 + 2, '\0');  // comment length, disk, internal attributes
    Le(zip, 0100644u << 16, 4);
    Le(zip, entry.zip64_offset ? 0xFFFFFFFF : offsets[i], 4);
    zip += entry.name;
    if (entry.zip64_offset) {
      Le(zip, 0x0001, 2);
      Le(zip, 8, 2);
      Le(zip, offsets[i], 8);
    }
  }
  const std::uint64_t directory_size = zip.size() - directory;
  if (zip64) {
    const std::uint64_t record = zip.size();
    Le(zip, 0x06064B50, 4);
    Le(zip, 44, 8);  // size of the rest of the record
    Le(zip, 3 << 8 | 45, 2);
    Le(zip, 45, 2);
    Le(zip, 0, 4);
    Le(zip, 0, 4);
    Le(zip, entries.size(), 8);
    Le(zip, entries.size(), 8);
    Le(zip, directory_size, 8);
    Le(zip, directory, 8);
    Le(zip, 0x07064B50, 4);
    Le(zip, 0, 4);
    Le(zip, record, 8);
    Le(zip, 1, 4);
  }
  Le(zip, 0x06054B50, 4);
  Le(zip, 0, 2);
  Le(zip, 0, 2);
  Le(zip, zip64 ? 0xFFFF : entries.size(), 2);
  Le(zip, zip64 ? 0xFFFF : entries.size(), 2);
  Le(zip, zip64 ? 0xFFFFFFFF : directory_size, 4);
  Le(zip, zip64 ? 0xFFFFFFFF : directory, 4);
  Le(zip, 0, 2);  // comment length
  return zip;
}

std::optional<std::vector<std::string>> Names(const std::string& zip) {
  std::istringstream in(zip);
  return ReadZipNames(in, zip.size());
}

using NameList = std::vector<std::string>;

TEST(ReadZipNames, ReadsTheNamesOfWhatOurStoredZipWriterWrites) {
  TempDir temp;
  testing_support::StoredZipWriter zip(temp / "package.zip");
  zip.AddFolder("Orvane/");
  zip.AddFile("Orvane/Orvane.exe", "MZ new", 0755);
  zip.AddFolder("Orvane/payload");
  zip.AddFile("Orvane/payload/rf2.toml", "[payload]\n");
  zip.Finish();
  EXPECT_EQ(ReadZipNames(temp / "package.zip"),
            (NameList{"Orvane/", "Orvane/Orvane.exe", "Orvane/payload/", "Orvane/payload/rf2.toml"}));
  EXPECT_EQ(ReadZipNames(temp / "missing.zip"), std::nullopt);
}

TEST(ReadZipNames, ListsALocalNameThatDiffersFromItsCentralOne) {
  EXPECT_EQ(Names(RawZip({{"a.txt", "a.txt"}, {"b.txt", "../bx"}})), (NameList{"a.txt", "b.txt", "../bx"}));
}

TEST(ReadZipNames, ReadsZip64EndRecordsAndOffsets) {
  EXPECT_EQ(Names(RawZip({{"a", "a"}, {"big/b", "big/b", true}}, true)), (NameList{"a", "big/b"}));
}

TEST(ReadZipNames, RefusesWhatIsNotOneWholeArchive) {
  const std::string good = RawZip({{"a.txt", "a.txt"}, {"b.txt", "b.txt"}});
  ASSERT_EQ(Names(good), (NameList{"a.txt", "b.txt"}));
  const std::size_t end = good.size() - 22;
  const std::size_t directory = good.find("PK\x01\x02");
  struct Case {
    const char* what;
    std::string bytes;
  };
  const auto patched = [&](std::size_t at, const std::string& with) {
    std::string bytes = good;
    bytes.replace(at, with.size(), with);
    return bytes;
  };
  const Case cases[] = {
      {"nothing", ""},
      {"not a zip", std::string(100, 'x')},
      {"cut short", good.substr(0, good.size() - 1)},
      {"bytes after the end record", good + "junk"},
      {"a broken end signature", patched(end, "PK\x05\x07")},
      {"split over disks", patched(end + 4, std::string("\x01\x00", 2))},
      {"one entry too many counted", patched(end + 10, std::string("\x03\x00", 2))},
      {"a directory size past the end record", patched(end + 12, std::string("\xFF\x00\x00\x00", 4))},
      {"a directory that starts late", patched(end + 16, std::string("\x01\x00\x00\x00", 4))},
      {"a broken central signature", patched(directory, "PK\x01\x03")},
      {"a name longer than the directory", patched(directory + 28, std::string("\xFF\x00", 2))},
      {"a local header where none is", patched(directory + 42, std::string("\x05\x00\x00\x00", 4))},
      {"a local name past the file", patched(26, std::string("\xFF\xFF", 2))},
      {"a zip64 end record that is not there", patched(end + 16, std::string("\xFF\xFF\xFF\xFF", 4))},
      {"data that runs into the next header", patched(directory + 20, std::string("\x40\x00\x00\x00", 4))},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(c.bytes), std::nullopt) << c.what;
}

}  // namespace
}  // namespace launcher
