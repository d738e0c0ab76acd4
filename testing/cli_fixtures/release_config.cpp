// orvane-cli-fixtures: orvane-cli built for our end-to-end tests, never installed or shipped. It
// accepts the fixture game and title update (testing/fixture_game.h) and unpacks with a tar the
// tests can hold up: the stand-in tar.exe under Wine, which has none of its own, and the
// machine's bsdtar behind held-bsdtar.exe elsewhere. Its builds are a few megabytes, so it gives
// them room whatever the test machine's drive holds, and its release key is whatever the test puts
// in ORVANE_TEST_RELEASE_KEY (none when the variable is not set).
#include "cli/release_config.h"

#include <cstdlib>

#include "launcher/settings/folders.h"
#include "testing/fixture_digests.h"

namespace cli {

launcher::ExpectedDigests ReleaseDigests() {
  launcher::ExpectedDigests digests;
  digests.executable = testing_support::kFixtureExecutableSha256;
  digests.title_update = testing_support::kFixtureTitleUpdateSha256;
  return digests;
}

// The stand-ins are built into "standins" beside this program.
std::filesystem::path ReleaseTarPath() {
#ifdef _WIN32
  return launcher::ExeFolder() / "standins" / "tar.exe";
#else
  return launcher::ExeFolder() / "standins" / "held-bsdtar.exe";
#endif
}

}  // namespace cli

namespace cli {

launcher::FreeBytesFn ReleaseFreeSpace() {
  return [](const std::filesystem::path&) { return std::uint64_t{1'000'000'000'000}; };
}

std::string ReleasePublicKey() {
  const char* key = std::getenv("ORVANE_TEST_RELEASE_KEY");
  return key != nullptr ? key : "";
}

}  // namespace cli
