// What only the POSIX layer can be tested with here: symbolic links (Wine cannot make one, and it
// treats a link made on the Linux side as the file it points to). Loopback servers answer on their
// own threads, hence "Concurrent".
#include <gtest/gtest.h>

#include <string>

#include "launcher/tools/download.h"
#include "testing/http_server.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

using testing_support::HttpBody;
using testing_support::ReadFile;
using testing_support::WriteFile;

// A link where the part file goes is replaced, whether the download succeeds or fails, and what
// it points to is never written, created or removed.
TEST(DownloadLinksConcurrent, APartFileLinkIsReplacedNotFollowed) {
  const testing_support::HttpServer server;
  const struct {
    const char* name;
    std::string url;
    bool target_exists;
    bool succeeds;
  } cases[] = {
      {"link to a file", server.Url("/file/3000"), true, true},
      {"link to nothing", server.Url("/file/3000"), false, true},
      {"link to a file, refused download", server.Url("/status/404"), true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testing_support::TempDir dir;
    const std::filesystem::path dest = dir / "tool.zip";
    const std::filesystem::path part = dir / "tool.zip.part";
    const std::filesystem::path target = dir / "elsewhere" / "victim";
    if (c.target_exists) WriteFile(target, "precious");
    std::filesystem::create_symlink(target, part);
    std::string error;
    EXPECT_EQ(DownloadFile(
                  c.url, dest, [](std::uint64_t, std::uint64_t) {}, {}, error),
              c.succeeds)
        << error;
    if (c.succeeds) {
      EXPECT_TRUE(ReadFile(dest) == HttpBody(3000));
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(part)));
    if (c.target_exists) {
      EXPECT_TRUE(ReadFile(target) == "precious") << "the link's target was written";
    } else {
      EXPECT_FALSE(std::filesystem::exists(target));
    }
  }
}

}  // namespace
}  // namespace launcher
