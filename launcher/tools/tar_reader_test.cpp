/*
 * Builds small tar archives in memory and checks the names, links, sizes, kinds and data that
 * TarReader gives for them, and its final answer. Record and File join a header to padded data,
 * the tests string such pieces together, and ReadAll drives Next and ReadData until Next returns
 * something other than Entry. A header patched by hand needs WithChecksum again, or it would be
 * refused for its checksum before the patched field mattered.
 */
#include "launcher/tools/tar_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/byte_writer.h"
#include "testing/memory_stream.h"
#include "testing/tar_writer.h"

namespace launcher {
namespace {

using testing_support::MemoryStream;
using testing_support::PaxRecord;
using testing_support::PutBytes;
using testing_support::UstarHeader;
using testing_support::WithChecksum;

// Rounds up to whole 512-byte blocks, as tar lays out data: 5 bytes become 512, 1000 become 1024,
// and empty data stays empty, so an entry of size 0 has no data block.
std::string Padded(std::string data) {
  data.resize((data.size() + 511) / 512 * 512, '\0');
  return data;
}

// Two zero blocks, the mark that ends a tar archive; the cases that leave it out expect Damaged.
const std::string kEnd(1024, '\0');

std::string Record(char type, const std::string& data) {
  return UstarHeader("././@Record", data.size(), type, 0644) + Padded(data);
}

std::string File(const std::string& name, const std::string& data, char type = '0') {
  return UstarHeader(name, data.size(), type, 0755) + Padded(data);
}

// The two vectors run in parallel: data[i] is what was read for entries[i], and last is the answer
// that stopped the loop.
struct Read {
  TarNext last;
  std::vector<TarEntry> entries;
  std::vector<std::string> data;
};

// The stream gives 97 bytes at a time, so that headers and records arrive in pieces.
Read ReadAll(const std::string& archive) {
  MemoryStream stream(archive, 97);
  TarReader reader(stream);
  Read read;
  TarEntry entry;
  while ((read.last = reader.Next(entry)) == TarNext::Entry) {
    std::string data;
    char buffer[700];
    std::int64_t got;
    while ((got = reader.ReadData(buffer, sizeof buffer)) > 0) data.append(buffer, static_cast<std::size_t>(got));
    // The entry is still recorded and the loop goes on, so a test can check both the failed data
    // and what Next then returns.
    if (got < 0) data = "<failed>";
    read.entries.push_back(entry);
    read.data.push_back(data);
  }
  return read;
}

TEST(TarReader, ReadsTheLongNameFormsOfUstarPaxAndGnu) {
  // 150 + 1 + 120 = 271 characters, more than ustar's 100 bytes of name and 155 of prefix can
  // hold, so only an extension can carry it.
  const std::string long_name = std::string(150, 'n') + "/" + std::string(120, 'm');
  std::string ustar_prefix = UstarHeader("name", 3, '0', 0644);
  PutBytes(ustar_prefix, 345, "the/prefix");
  std::string gnu_magic = UstarHeader("gnu-name", 0, '0', 0644);
  // GNU's magic and version are "ustar", two spaces and a NUL; the explicit length of 8 keeps the
  // NUL.
  PutBytes(gnu_magic, 257, std::string_view("ustar  \0", 8));
  PutBytes(gnu_magic, 345, "not a prefix in GNU's format");
  std::string base256 = UstarHeader("big", 0, '0', 0644);
  // The high bit of the size field's first byte marks a big-endian binary number instead of octal
  // digits, here 5, the length of "12345".
  PutBytes(base256, 124, std::string("\x80\0\0\0\0\0\0\0\0\0\0\x05", 12));
  const struct {
    const char* what;
    std::string archive;
    std::string name;
    std::string link;
    std::string data;
  } cases[] = {
      {"ustar's prefix", WithChecksum(ustar_prefix) + Padded("abc") + kEnd, "the/prefix/name", "", "abc"},
      {"GNU's magic has no prefix", WithChecksum(gnu_magic) + kEnd, "gnu-name", "", ""},
      {"pax path and size",
       Record('x', PaxRecord("mtime", "1.5") + PaxRecord("path", long_name) + PaxRecord("size", "4")) +
           File("short", "") + Padded("data") + kEnd,
       long_name, "", "data"},
      {"pax linkpath", Record('x', PaxRecord("linkpath", long_name)) + UstarHeader("l", 0, '2', 0777, "x") + kEnd, "l",
       long_name, ""},
      {"GNU long name and link",
       Record('L', long_name + '\0') + Record('K', long_name + "/k" + '\0') +
           UstarHeader("trunc", 0, '1', 0644, "trunc") + kEnd,
       long_name, long_name + "/k", ""},
      {"a global pax header changes no name", Record('g', PaxRecord("path", "global")) + File("own", "x") + kEnd, "own",
       "", "x"},
      {"GNU's base-256 size", WithChecksum(base256) + Padded("12345") + kEnd, "big", "", "12345"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Read read = ReadAll(c.archive);
    EXPECT_EQ(read.last, TarNext::End);
    // The extension headers must not show up as entries of their own.
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.entries[0].name, c.name);
    EXPECT_EQ(read.entries[0].link, c.link);
    EXPECT_EQ(read.data[0], c.data);
  }
}

TEST(TarReader, TellsEntryKindsAndModes) {
  // The last header has the plain file type '0'; only the GNU.sparse record in front of it makes
  // the expected type Other.
  const Read read = ReadAll(File("f", "x") + UstarHeader("d/", 0, '5', 0755) + UstarHeader("s", 0, '2', 0777, "f") +
                            UstarHeader("h", 0, '1', 0644, "f") + UstarHeader("dev", 0, '3', 0600) +
                            Record('x', PaxRecord("GNU.sparse.major", "1")) + File("sparse", "") + kEnd);
  ASSERT_EQ(read.last, TarNext::End);
  const TarEntryType expected[] = {TarEntryType::File,     TarEntryType::Folder, TarEntryType::SymbolicLink,
                                   TarEntryType::HardLink, TarEntryType::Other,  TarEntryType::Other};
  ASSERT_EQ(read.entries.size(), std::size(expected));
  for (std::size_t i = 0; i < read.entries.size(); ++i) EXPECT_EQ(read.entries[i].type, expected[i]) << i;
  EXPECT_EQ(read.entries[0].mode, 0755u);
  EXPECT_EQ(read.entries[4].type_flag, '3');
}

// Entries whose data is not read are passed over whole, padding included.
TEST(TarReader, SkipsUnreadData) {
  // 1000 bytes fill two blocks with 24 bytes of padding, so a skip by the bare size would miss the
  // next header.
  const std::string archive = File("a", std::string(1000, 'a')) + File("b", "b") + kEnd;
  MemoryStream stream(archive);
  TarReader reader(stream);
  TarEntry entry;
  ASSERT_EQ(reader.Next(entry), TarNext::Entry);
  ASSERT_EQ(reader.Next(entry), TarNext::Entry);
  EXPECT_EQ(entry.name, "b");
  EXPECT_EQ(reader.Next(entry), TarNext::End);
  EXPECT_EQ(reader.Next(entry), TarNext::End);
}

// Among the pax cases, "99 path=x\n" is really 10 bytes long, while "10 path=xy" and "9 pathxy\n"
// state their true lengths, so that only the missing line end or "=" is at fault.
TEST(TarReader, AnythingThatDoesNotAddUpIsDamaged) {
  std::string bad_sum = File("f", "x");
  bad_sum[0] = 'g';
  std::string not_octal = UstarHeader("f", 0, '0', 0644);
  // 9 is no octal digit; the checksum is renewed below so that the size is the only fault.
  PutBytes(not_octal, 124, "0000000009 ");
  const std::string one_file = File("f", "x");
  const struct {
    const char* what;
    std::string archive;
  } cases[] = {
      {"a header whose checksum does not match", bad_sum + kEnd},
      {"a size that is not octal", WithChecksum(not_octal) + kEnd},
      {"data shorter than its size", UstarHeader("f", 5000, '0', 0644) + Padded("short")},
      {"no end blocks", one_file},
      {"a header cut short", one_file + one_file.substr(0, 300)},
      {"a pax record longer than its header", Record('x', "99 path=x\n") + File("f", "") + kEnd},
      {"a pax record without its line end", Record('x', "10 path=xy") + File("f", "") + kEnd},
      {"a pax record without =", Record('x', "9 pathxy\n") + File("f", "") + kEnd},
      {"a pax size that is no number", Record('x', PaxRecord("size", "12a")) + File("f", "") + kEnd},
      {"a pax header past its limit", UstarHeader("x", 2 << 20, 'x', 0644) + std::string(2 << 20, ' ') + kEnd},
      {"an entry without a name", File("", "") + kEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadAll(c.archive).last, TarNext::Damaged);
  }
  // The data that ends early fails as it is read.
  EXPECT_EQ(ReadAll(UstarHeader("f", 5000, '0', 0644) + Padded("short")).data, std::vector<std::string>{"<failed>"});
}

}  // namespace
}  // namespace launcher
