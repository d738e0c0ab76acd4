// orvane-cli-fixtures: orvane-cli built for our end-to-end tests, never installed or shipped. It
// accepts the fixture game and title update (testing/fixture_game.h) and unpacks with a tar the
// tests can hold up: the stand-in tar.exe under Wine, which has none of its own, and the
// machine's bsdtar behind held-bsdtar.exe elsewhere. Its builds are a few megabytes, so it gives
// them room whatever the test machine's drive holds, and its release key is whatever the test puts
// in ORVANE_TEST_RELEASE_KEY (none when the variable is not set).
//
// Control keys (testing/standins/common/control.h says where the file is found):
//   system-tar=none     there is no system tar, as under Wine and Proton: the build tools are
//                       unpacked in process
//   unpack.wait=<file>  an unpack in process stops after its first few entries and pieces: it
//                       writes <file>.waiting with our process id, then waits until <file> exists
#include "cli/release_config.h"

#include <cstdlib>

#include "launcher/settings/folders.h"
#include "testing/fixture_digests.h"
#include "testing/standins/common/control.h"

namespace cli {

launcher::ExpectedDigests ReleaseDigests() {
  launcher::ExpectedDigests digests;
  digests.executable = testing_support::kFixtureExecutableSha256;
  digests.title_update = testing_support::kFixtureTitleUpdateSha256;
  return digests;
}

// The stand-ins are built into "standins" beside this program.
std::filesystem::path ReleaseTarPath() {
  const std::filesystem::path standins = launcher::ExeFolder() / "standins";
  if (standin::Control::Load().Value("system-tar") == "none") return standins / "no-such-tar.exe";
#ifdef _WIN32
  return standins / "tar.exe";
#else
  return standins / "held-bsdtar.exe";
#endif
}

// Far enough into an archive that something of it is written, and not at its end: the third
// progress report comes after an entry and a piece of another, or two entries.
launcher::UnpackArchiveFn ReleaseUnpacker() {
  return [](const std::filesystem::path& archive, launcher::DestinationWriter& writer,
            const launcher::UnpackOptions& options) {
    const std::filesystem::path go = standin::Control::Load().PathValue("unpack.wait");
    if (go.empty()) return launcher::UnpackArchive(archive, writer, options);
    launcher::UnpackOptions held = options;
    int reports = 0;
    held.progress = [&](std::uint64_t done, std::uint64_t total) {
      if (++reports == 3) standin::WaitForGoFile(go);
      if (options.progress) options.progress(done, total);
    };
    return launcher::UnpackArchive(archive, writer, held);
  };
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
