#include "launcher/tools/sha256.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

struct KnownDigest {
  std::string input;
  std::string digest;
};

// The standard test vectors of SHA-256, written in our uppercase form.
const KnownDigest kKnown[] = {
    {"", "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"},
    {"abc", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248D6A61D20638B8E5C026930C3E6039A33CE45964FF2167F6ECEDD419DB06C1"},
};

TEST(Sha256Test, BuffersAndFilesGiveTheStandardDigests) {
  TempDir dir;
  for (const KnownDigest& known : kKnown) {
    SCOPED_TRACE(known.input);
    EXPECT_EQ(Sha256Hex(known.input.data(), static_cast<std::uint32_t>(known.input.size())), known.digest);
    WriteFile(dir / "input", known.input);
    EXPECT_EQ(Sha256File(dir / "input", {}), known.digest);
  }
}

// 9 MiB: two whole reads and a partial one; cancel is asked once before each.
TEST(Sha256Test, FileReadInPiecesEqualsTheBufferDigestAndAsksCancelPerRead) {
  TempDir dir;
  std::string bytes(9 * 1024 * 1024, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + i / 4096) & 0xFF);
  WriteFile(dir / "big", bytes);
  int asked = 0;
  const std::string digest = Sha256File(dir / "big", [&asked] {
    ++asked;
    return false;
  });
  EXPECT_EQ(digest, Sha256Hex(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
  EXPECT_EQ(asked, 3);
}

TEST(Sha256Test, NoDigestWhenTheFileCannotBeReadOrTheWorkIsCancelled) {
  TempDir dir;
  WriteFile(dir / "file", "abc");
  EXPECT_EQ(Sha256File(dir / "missing", {}), "");
  // A folder opens on some systems but fails on the first read: that is not an empty file.
  EXPECT_EQ(Sha256File(dir.path(), {}), "");
  EXPECT_EQ(Sha256File(dir / "file", [] { return true; }), "");
  int asked = 0;
  WriteFile(dir / "big", std::string(5 * 1024 * 1024, 'x'));
  EXPECT_EQ(Sha256File(dir / "big", [&asked] { return ++asked == 2; }), "");
}

}  // namespace
}  // namespace launcher
