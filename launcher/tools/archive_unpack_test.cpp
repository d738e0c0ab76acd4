// The launcher's own unpack, into a temporary folder through the destination writer: every format
// it reads (made with our writers and zlib and liblzma, so that these run under Wine too; the
// POSIX tests add bsdtar's archives), names and links that may lead out, damaged archives and
// entries it does not make, and a cancel.
#include "launcher/tools/archive_unpack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <system_error>

#include "launcher/platform/utf8.h"
#include "testing/compressed_files.h"
#include "testing/stored_zip_writer.h"
#include "testing/tar_writer.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing::HasSubstr;
using testing_support::ReadFile;
using testing_support::TarWriter;
using testing_support::TempDir;
using testing_support::WriteFile;

// A symbolic link, where the platform lets a test make one (Wine 8 reports success but makes none).
bool MakeLink(const std::filesystem::path& target, const std::filesystem::path& link) {
  std::error_code error;
  std::filesystem::create_symlink(target, link, error);
  return !error && std::filesystem::is_symlink(link);
}

// Bytes that neither compress to nothing nor fit in one piece of the unpack (1 MiB).
std::string Program() {
  std::string bytes(3 << 20, '\0');
  std::uint32_t state = 12345;
  for (char& c : bytes) {
    state = state * 1103515245 + 12345;
    c = static_cast<char>((state >> 16) % 7 == 0 ? state >> 8 : 'a' + (state >> 16) % 3);
  }
  return bytes;
}

class ArchiveUnpack : public ::testing::Test {
 protected:
  // A tar of the test's entries, compressed as `extension` says (".tar", ".tar.gz", ".tar.xz").
  std::filesystem::path Tar(const std::string& extension, const std::function<void(TarWriter&)>& entries,
                            unsigned xz_threads = 1) {
    const std::filesystem::path tar = temp_ / ("archive" + std::to_string(++archives_) + ".tar");
    {
      TarWriter writer(tar);
      entries(writer);
      writer.Finish();
    }
    if (extension == ".tar") return tar;
    std::filesystem::path compressed = tar;
    compressed += extension.substr(4);
    const std::string bytes = ReadFile(tar);
    WriteFile(compressed, extension == ".tar.gz" ? testing_support::Gzipped(bytes)
                                                 : testing_support::Xzipped(bytes, xz_threads, 1 << 20));
    return compressed;
  }

  UnpackResult Unpack(const std::filesystem::path& archive, const std::string& top = "top", CancelFn cancel = {}) {
    DestinationWriter writer(root_);
    UnpackOptions options;
    options.top_folder = top;
    options.cancel = std::move(cancel);
    options.progress = [this](std::uint64_t done, std::uint64_t total) {
      EXPECT_LE(done, total);
      ++progress_reports_;
    };
    return UnpackArchive(archive, writer, options);
  }

  TempDir temp_;
  std::filesystem::path root_ = temp_ / "tools" / "top";
  int archives_ = 0;
  int progress_reports_ = 0;
};

// Files, folders and links in every format, a program larger than a piece and over several xz
// blocks: links arrive as copies of what they name.
TEST_F(ArchiveUnpack, EveryFormatLandsInTheToolsFolderWithLinksAsCopies) {
  const std::string program = Program();
  const auto tar_entries = [&](TarWriter& tar) {
    tar.AddFolder("top");
    tar.AddFolder("top/bin");
    tar.AddFile("top/bin/clang", program, 0755);
    tar.AddFile("./top/README", "read me");
    tar.AddLink("top/bin/clang++", "clang", testing_support::kTarSymbolicLink);
    tar.AddLink("top/bin/alias", "clang++", testing_support::kTarSymbolicLink);  // a link to a link
    tar.AddLink("top/COPYING", "top/README", testing_support::kTarHardLink);
  };
  const auto zip = [&](const std::string& name, bool deflated) {
    const std::filesystem::path file = temp_ / name;
    if (deflated) {
      testing_support::WriteDeflatedZip(
          file, {{"top/", ""}, {"top/bin/clang", program}, {"top/README", "read me"}, {"top/COPYING", "read me"}});
    } else {
      testing_support::StoredZipWriter writer(file);
      writer.AddFolder("top");
      writer.AddFile("top/bin/clang", program, 0755);
      writer.AddFile("top/README", "read me");
      writer.AddFile("top/COPYING", "README", 0120777);  // a link, as Info-ZIP stores one
      writer.Finish();
    }
    return file;
  };
  const struct {
    const char* what;
    std::filesystem::path archive;
    bool tar_links;
    bool modes;  // the archive keeps Unix modes (the launcher's zip writer does not)
  } cases[] = {
      {"ustar", Tar(".tar", tar_entries), true, true},
      {"gzip", Tar(".tar.gz", tar_entries), true, true},
      {"xz", Tar(".tar.xz", tar_entries), true, true},
      {"xz in blocks", Tar(".tar.xz", tar_entries, 4), true, true},
      {"stored zip with a link", zip("stored.zip", false), false, true},
      {"deflated zip", zip("deflated.zip", true), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(root_);
    progress_reports_ = 0;
    const UnpackResult result = Unpack(c.archive);
    ASSERT_TRUE(result.ok()) << result.reason;
    EXPECT_EQ(ReadFile(root_ / "bin" / "clang"), program);
    EXPECT_EQ(ReadFile(root_ / "README"), "read me");
    EXPECT_EQ(ReadFile(root_ / "COPYING"), "read me");
    EXPECT_FALSE(std::filesystem::is_symlink(root_ / "COPYING"));
    if (c.tar_links) {
      EXPECT_EQ(ReadFile(root_ / "bin" / "clang++"), program);
      EXPECT_EQ(ReadFile(root_ / "bin" / "alias"), program);
    }
#ifndef _WIN32
    const auto perms = std::filesystem::status(root_ / "bin" / "clang").permissions();
    if (c.modes) {
      EXPECT_NE(perms & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
    }
#endif
    EXPECT_GT(progress_reports_, 3);
    // Nothing but the tool's folder, and no temporary file in it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp_ / "tools"), {}), 1);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
      EXPECT_NE(entry.path().extension(), ".orvane-part");
    }
  }
}

// Refused before anything of the entry is written, and nothing outside appears; the reason names
// the entry.
TEST_F(ArchiveUnpack, NamesAndLinksThatMayLeadOutsideFailTheUnpack) {
  const std::filesystem::path outside = temp_ / "tools" / "outside";
  const struct {
    const char* what;
    std::function<void(TarWriter&)> entries;
    const char* named;
  } cases[] = {
      {"a name that climbs", [](TarWriter& t) { t.AddFile("top/../outside", "x"); }, "top/../outside"},
      {"an absolute name", [&](TarWriter& t) { t.AddFile(PathToUtf8(outside), "x"); }, "outside"},
      {"a name outside the top folder", [](TarWriter& t) { t.AddFile("other/x", "x"); }, "other/x"},
      {"a file in the top folder's place", [](TarWriter& t) { t.AddFile("top", "x"); }, "\"top\""},
      {"a link that climbs", [](TarWriter& t) { t.AddLink("top/l", "../outside", testing_support::kTarSymbolicLink); },
       "../outside"},
      {"a link through a folder and up",
       [](TarWriter& t) { t.AddLink("top/l", "bin/../../outside", testing_support::kTarSymbolicLink); },
       "bin/../../outside"},
      {"an absolute link",
       [&](TarWriter& t) { t.AddLink("top/l", PathToUtf8(outside), testing_support::kTarSymbolicLink); }, "outside"},
      {"a hard link to a name outside",
       [](TarWriter& t) { t.AddLink("top/h", "top/../outside", testing_support::kTarHardLink); }, "top/../outside"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const UnpackResult result = Unpack(Tar(".tar.gz", c.entries));
    EXPECT_EQ(result.failure, UnpackFailure::LeadsOutside);
    EXPECT_THAT(result.reason, HasSubstr(c.named));
    EXPECT_FALSE(std::filesystem::exists(outside));
  }
}

TEST_F(ArchiveUnpack, DamagedArchivesAndEntriesItDoesNotMakeFail) {
  std::string xz = ReadFile(Tar(".tar.xz", [](TarWriter& t) { t.AddFile("top/f", Program()); }));
  xz.resize(xz.size() - 40);
  WriteFile(temp_ / "cut.tar.xz", xz);
  std::string gz = ReadFile(Tar(".tar.gz", [](TarWriter& t) { t.AddFile("top/f", Program()); }));
  gz[gz.size() / 2] ^= 0x55;
  WriteFile(temp_ / "flipped.tar.gz", gz);
  testing_support::StoredZipWriter zip(temp_ / "crc.zip");
  zip.AddFile("top/f", "the bytes the CRC was taken of");
  zip.Finish();
  std::string crc = ReadFile(temp_ / "crc.zip");
  crc[crc.find("the bytes")] = 'T';
  WriteFile(temp_ / "crc.zip", crc);
  testing_support::WriteDeflatedZip(temp_ / "method.zip", {{"top/f", std::string(1000, 'x')}});
  std::string method = ReadFile(temp_ / "method.zip");
  for (std::size_t at = 0; (at = method.find("PK", at)) != std::string::npos; ++at) {
    if (method.compare(at, 4, "PK\x03\x04") == 0) method[at + 8] = 14;   // LZMA, in the local header
    if (method.compare(at, 4, "PK\x01\x02") == 0) method[at + 10] = 14;  // and the central one
  }
  WriteFile(temp_ / "method.zip", method);
  WriteFile(temp_ / "text.tar.gz", "not an archive");
  const struct {
    const char* what;
    std::filesystem::path archive;
    UnpackFailure failure;
  } cases[] = {
      {"an xz file cut short", temp_ / "cut.tar.xz", UnpackFailure::Damaged},
      {"a gzip file with a changed byte", temp_ / "flipped.tar.gz", UnpackFailure::Damaged},
      {"a zip entry that does not match its CRC", temp_ / "crc.zip", UnpackFailure::Damaged},
      {"no archive at all", temp_ / "text.tar.gz", UnpackFailure::Damaged},
      {"a missing file", temp_ / "missing.tar.xz", UnpackFailure::Damaged},
      {"a zip method it does not read", temp_ / "method.zip", UnpackFailure::Unsupported},
      {"a device", Tar(".tar", [](TarWriter& t) { t.AddLink("top/dev", "", '3'); }), UnpackFailure::Unsupported},
      {"a link to a folder",
       Tar(".tar",
           [](TarWriter& t) {
             t.AddFolder("top/bin");
             t.AddLink("top/lib", "bin", testing_support::kTarSymbolicLink);
           }),
       UnpackFailure::Unsupported},
      {"a link to nothing",
       Tar(".tar", [](TarWriter& t) { t.AddLink("top/l", "missing", testing_support::kTarSymbolicLink); }),
       UnpackFailure::Unsupported},
      {"links in a loop",
       Tar(".tar",
           [](TarWriter& t) {
             t.AddLink("top/a", "b", testing_support::kTarSymbolicLink);
             t.AddLink("top/b", "a", testing_support::kTarSymbolicLink);
           }),
       UnpackFailure::Unsupported},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const UnpackResult result = Unpack(c.archive);
    EXPECT_EQ(result.failure, c.failure) << result.reason;
    EXPECT_THAT(result.reason, HasSubstr(PathToUtf8(c.archive.filename())));
  }
}

TEST_F(ArchiveUnpack, ACancelStopsIt) {
  const std::filesystem::path archive = Tar(".tar.xz", [](TarWriter& t) {
    for (int i = 0; i < 20; ++i) t.AddFile("top/f" + std::to_string(i), "x");
  });
  int asked = 0;
  const UnpackResult result = Unpack(archive, "top", [&] { return ++asked > 5; });
  EXPECT_EQ(result.failure, UnpackFailure::Cancelled);
  EXPECT_EQ(result.reason, "Cancelled.");
  EXPECT_FALSE(std::filesystem::exists(root_ / "f19"));
}

// The folders below the tool's folder are never entered through a link, whatever the archive
// says; the tool's folder itself may be one (the player's other drive).
TEST_F(ArchiveUnpack, ALinkBelowTheToolsFolderIsNotWrittenThrough) {
  std::filesystem::create_directories(temp_ / "elsewhere");
  std::filesystem::create_directories(temp_ / "other drive");
  if (!MakeLink(temp_ / "other drive", root_)) GTEST_SKIP() << "no symbolic link can be made here";
  ASSERT_TRUE(MakeLink(temp_ / "elsewhere", root_ / "bin"));
  const std::filesystem::path archive = Tar(".tar", [](TarWriter& t) {
    t.AddFile("top/README", "x");
    t.AddFile("top/bin/clang", "x");
  });
  const UnpackResult result = Unpack(archive);
  EXPECT_EQ(result.failure, UnpackFailure::WriteFailed);
  EXPECT_EQ(result.reason, LinkInTheWayText(root_ / "bin"));
  EXPECT_TRUE(std::filesystem::is_empty(temp_ / "elsewhere"));
  EXPECT_EQ(ReadFile(temp_ / "other drive" / "README"), "x");
}

}  // namespace
}  // namespace launcher
