// The SHA-256 of the fixture game's default.xex and of its Title Update #2 package
// (testing/fixture_game.h), compiled into the test-only orvane-cli-fixtures. A test recomputes
// them from what the builders write, so a change to a builder that moves them fails there.
#ifndef ORVANE_TESTING_FIXTURE_DIGESTS_H
#define ORVANE_TESTING_FIXTURE_DIGESTS_H

namespace testing_support {

inline constexpr const char* kFixtureExecutableSha256 =
    "23E7571182A384937CDEDB8B8891143588D7D391B3D98FA87BB2599E75613476";
inline constexpr const char* kFixtureTitleUpdateSha256 =
    "B8062A2D7A64DE2A83725C3ED326E525578FAC5F819C4968FCE517901A1CC963";

}  // namespace testing_support

#endif
