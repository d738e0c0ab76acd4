// The deterministic game our end-to-end builds use: a disc image of a game whose default.xex
// passes the executable check, Title Update #2 holding default.xexp, and the four DLC packs. The
// test-only orvane-cli-fixtures accepts exactly this executable and title update: its digests are
// the constants of testing/fixture_digests.h, which a test recomputes from what is written here.
#ifndef ORVANE_TESTING_FIXTURE_GAME_H
#define ORVANE_TESTING_FIXTURE_GAME_H

#include <cstdint>
#include <filesystem>
#include <string>

#include "launcher/content/expected_digests.h"
#include "testing/xdvdfs_writer.h"

namespace testing_support {

// The game's executable: an XEX2 of the supported release (its media ID), 48 KiB.
std::string FixtureExecutable();
// The patch Title Update #2 carries, 20 KiB.
std::string FixturePatch();
// Title Update #2: a whole package holding default.xexp at its root.
std::string FixtureTitleUpdate();
// A DLC pack of the given table row (0 to 3), found by its display name.
std::string FixtureDlc(int row);

// The game's disc file system: default.xex at the top, and `data_bytes` more in several files of
// a few folders (media/ and a nested one), so that extraction has work to interrupt.
XdvdfsNode FixtureGameTree(std::uint64_t data_bytes = 24u << 20);
void WriteFixtureDiscImage(const std::filesystem::path& image, std::uint64_t data_bytes = 24u << 20);

// The digests under which the fixture's executable and title update are accepted.
launcher::ExpectedDigests FixtureDigests();

}  // namespace testing_support

#endif
