// Downloads from the HTTPS server of the ctest fixture "https_server" (testing/https_server.h),
// whose certificate nothing trusts. The download and the server's answers run at once, hence
// "Concurrent".
#include <gtest/gtest.h>

#include <string>

#include "launcher/tools/download.h"
#include "testing/http_server.h"
#include "testing/https_server.h"
#include "testing/temp_dir.h"

namespace launcher {
namespace {

TEST(HttpsDownloadConcurrent, AnUntrustedCertificateIsNoConnection) {
  const testing_support::HttpsServer https;
  https.Answer("untrusted.bin", testing_support::OkResponse(testing_support::HttpBody(1000)));
  const testing_support::TempDir dir;
  const std::string url = https.Url("untrusted.bin");
  std::string error;
  EXPECT_FALSE(DownloadFile(
      url, dir / "tool.zip", [](std::uint64_t, std::uint64_t) {}, {}, error));
  EXPECT_EQ(error, "Download failed (no connection?): " + url);
  EXPECT_FALSE(std::filesystem::exists(dir / "tool.zip"));
  EXPECT_FALSE(std::filesystem::exists(dir / "tool.zip.part"));
}

}  // namespace
}  // namespace launcher
