// FilesIdentical around the 64 KiB piece it reads at a time: differences before, at and after a
// piece boundary, files that end on one, and targets that are missing or are not files.
#include "launcher/steps/file_compare.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

// Repeats the piece size of file_compare.cpp, whose own constant is local to that file. If the two
// drift apart, the cases below still pass but no longer touch a piece boundary.
constexpr std::size_t kChunk = 65536;

// Values run 0, 16, 32, 49 and so on, repeating every 2048 bytes.
std::string Bytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131) >> 3);
  return bytes;
}

// Takes its own copy, so the caller's string stays intact. Inverting all bits changes any value;
// `at` must be below the size.
std::string Flipped(std::string bytes, std::size_t at) {
  bytes[at] = static_cast<char>(~bytes[at]);
  return bytes;
}

struct CompareCase {
  const char* name;
  std::string src;
  std::optional<std::string> dst;  // none: no file there
  bool identical;
};

TEST(FilesIdentical, ComparesEveryByteAcrossPieces) {
  const std::string two_pieces = Bytes(2 * kChunk + 17);
  // With exactly one piece, the first read fills the buffer without eof; the second gets 0 bytes
  // and ends both streams together. Unequal sizes return before any read.
  const CompareCase cases[] = {
      {"both empty", "", "", true},
      {"small and equal", "abc", "abc", true},
      {"exactly one piece", Bytes(kChunk), Bytes(kChunk), true},
      {"one byte past a piece", Bytes(kChunk + 1), Bytes(kChunk + 1), true},
      {"three pieces, equal", two_pieces, two_pieces, true},
      {"first byte differs", two_pieces, Flipped(two_pieces, 0), false},
      {"last byte of a piece differs", two_pieces, Flipped(two_pieces, kChunk - 1), false},
      {"first byte of the next piece differs", two_pieces, Flipped(two_pieces, kChunk), false},
      {"last byte differs", two_pieces, Flipped(two_pieces, two_pieces.size() - 1), false},
      {"target shorter", two_pieces, two_pieces.substr(0, kChunk), false},
      {"target longer", "abc", "abcd", false},
      {"no target", "abc", std::nullopt, false},
      {"no target, empty source", "", std::nullopt, false},
  };
  for (const CompareCase& c : cases) {
    // A fresh folder per case, so that no earlier target remains where a case wants none.
    const TempDir temp;
    WriteFile(temp / "src", c.src);
    if (c.dst) WriteFile(temp / "dst", *c.dst);
    EXPECT_EQ(FilesIdentical(temp / "src", temp / "dst"), c.identical) << c.name;
  }
}

TEST(FilesIdentical, NothingButTwoReadableFilesCompareEqual) {
  const TempDir temp;
  WriteFile(temp / "file", "abc");
  std::filesystem::create_directories(temp / "folder");
  std::filesystem::create_directories(temp / "other folder");
  EXPECT_FALSE(FilesIdentical(temp / "file", temp / "folder"));
  EXPECT_FALSE(FilesIdentical(temp / "folder", temp / "other folder"));
  // Both sizes come back as -1, yet the check on the target's size answers false before they are
  // compared.
  EXPECT_FALSE(FilesIdentical(temp / "missing", temp / "missing too"));
  // Two streams on one file, each with its own position.
  EXPECT_TRUE(FilesIdentical(temp / "file", temp / "file"));
}

}  // namespace
}  // namespace launcher
