// The SHA-256 digests of the two files Orvane accepts by content: the supported default.xex and the
// Title Update #2 package. Their defaults are fixed when the launcher is built; every check reads
// them through this struct, so tests hand in the digests of their own fixtures the same way.
#ifndef ORVANE_LAUNCHER_CONTENT_EXPECTED_DIGESTS_H
#define ORVANE_LAUNCHER_CONTENT_EXPECTED_DIGESTS_H

#include <string>
#include <string_view>

namespace launcher {

// The values the build was configured with (64 uppercase hexadecimal characters, or empty).
std::string_view BuiltInExecutableSha256();
std::string_view BuiltInTitleUpdateSha256();

struct ExpectedDigests {
  std::string executable{BuiltInExecutableSha256()};
  std::string title_update{BuiltInTitleUpdateSha256()};
};

// True only when both are 64 uppercase hexadecimal characters and equal. An empty or malformed
// expected value matches nothing, so a build without digests accepts no file.
bool DigestMatches(std::string_view actual, std::string_view expected);

}  // namespace launcher

#endif
