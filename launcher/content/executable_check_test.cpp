/*
 * Checks CheckExecutable against small built executables: which refusal text each kind of damage
 * or release gets, and that the digest alone decides acceptance. The fixtures vary the security
 * info offset, media ID and total size, and their digests are computed in the test, so no game
 * file is needed. GameVerdict supplies a filled-in verdict whose fields show what the check leaves
 * alone.
 */
#include "launcher/content/executable_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/digest.h"
#include "testing/xex_builder.h"

namespace launcher {
namespace {

using testing_support::BuildXex;
using testing_support::XexSpec;

// The expected texts are written out in full here, so a change of wording in RefusalFor or
// CheckExecutable fails these tests.
const char* const kDamaged = "default.xex is damaged (not an Xbox 360 executable).";
const char* const kRightReleaseModified =
    "This is the right release (media ID 5A3C9E17) but default.xex has been modified or is damaged. Use an "
    "unmodified copy.";
const char* const kJapanese =
    "This is the Japanese release of Ravenfall II (media ID B4D2071A). Orvane needs the World release (media ID "
    "5A3C9E17), the version sold outside Japan.";
const char* const kUnsupported =
    "This isn't a copy Orvane supports. It needs Ravenfall II for Xbox 360, World release (media ID 5A3C9E17): the "
    "disc sold outside Japan, or its Games on Demand version.";

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

Verdict GameVerdict() {
  Verdict v;
  v.kind = ContentKind::Game;
  // A marker text: finding it afterwards proves that acceptance did not touch the message.
  v.message = "kept on success";
  v.path = "game";
  v.source = GameSource::ExtractedFolder;
  return v;
}

XexSpec Spec(std::uint32_t security_info, std::uint32_t media_id, std::size_t size) {
  XexSpec spec;
  spec.security_info_offset = security_info;
  spec.media_id = media_id;
  spec.total_size = size;
  return spec;
}

// The rows step through the bounds in MediaId. Sizes 16 and 0x13 both end before the offset field
// does at 0x14. With 0x1000 bytes, offset 0xEB1 needs 0x1001 and is unreadable, while 0xEB0 needs
// exactly 0x1000 and yields the media ID.
TEST(CheckExecutable, WordsEveryRefusalFromMagicAndMediaId) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"three bytes", "XEX", kDamaged},
      {"empty", "", kDamaged},
      {"other magic", BuildXex([] {
         XexSpec s;
         s.magic = "XEX1";
         return s;
       }()),
       kDamaged},
      {"magic and 16 bytes", BuildXex(Spec(0x100, 0x5A3C9E17, 16)), kUnsupported},
      {"security offset field cut off", BuildXex(Spec(0x100, 0x5A3C9E17, 0x13)), kUnsupported},
      {"security info far past the end", BuildXex(Spec(0xFFFFFFF0, 0x5A3C9E17, 0x1000)), kUnsupported},
      {"media ID field one byte short", BuildXex(Spec(0x1000 - 0x14F, 0x5A3C9E17, 0x1000)), kUnsupported},
      {"media ID field ends at the end", BuildXex(Spec(0x1000 - 0x150, 0x5A3C9E17, 0x1000)), kRightReleaseModified},
      {"Japanese release", BuildXex(Spec(0x100, 0xB4D2071A, 0x1000)), kJapanese},
      {"other release", BuildXex(Spec(0x100, 0x12345678, 0x1000)), kUnsupported},
  };
  // A well-formed digest of other content, so the rows with a good magic fail on the comparison
  // and go on to the media ID.
  ExpectedDigests digests;
  digests.executable = testing_support::DigestOf("some other file");
  for (const Case& c : cases) {
    const Verdict v = CheckExecutable(GameVerdict(), Bytes(c.bytes), digests);
    EXPECT_FALSE(v.ok) << c.name;
    EXPECT_EQ(v.message, c.message) << c.name;
    // A refusal replaces the message but must hand back the caller's kind and source.
    EXPECT_EQ(v.kind, ContentKind::Game) << c.name;
    EXPECT_EQ(v.source, GameSource::ExtractedFolder) << c.name;
  }
}

TEST(CheckExecutable, DigestAloneAcceptsAndKeepsTheMessage) {
  // The security info offset points far past the end: the media ID is never needed.
  const std::string released = BuildXex(Spec(0xFFFFFF00, 0, 0x800));
  ExpectedDigests digests;
  digests.executable = testing_support::DigestOf(released);
  const Verdict v = CheckExecutable(GameVerdict(), Bytes(released), digests);
  EXPECT_TRUE(v.ok);
  EXPECT_EQ(v.message, "kept on success");
}

TEST(CheckExecutable, OneChangedByteOfTheRightReleaseIsRefused) {
  const std::string released = BuildXex(Spec(0x100, 0x5A3C9E17, 0x2000));
  ExpectedDigests digests;
  digests.executable = testing_support::DigestOf(released);
  std::string modified = released;
  // Byte 0x1800 lies well beyond the media ID field, which ends at 0x100 + 0x150 = 0x250. The
  // magic and media ID stay intact, so the wording must be the one for a modified copy of the
  // right release.
  modified[0x1800] ^= 0x01;
  const Verdict v = CheckExecutable(GameVerdict(), Bytes(modified), digests);
  EXPECT_FALSE(v.ok);
  EXPECT_EQ(v.message, kRightReleaseModified);
}

TEST(CheckExecutable, WithoutConfiguredDigestNothingIsAccepted) {
  const std::string released = BuildXex(Spec(0x100, 0x5A3C9E17, 0x800));
  ExpectedDigests digests;
  // A cleared digest fails the length rule in DigestMatches; the value set further down has the
  // right form and is refused by the comparison.
  digests.executable.clear();
  EXPECT_FALSE(CheckExecutable(GameVerdict(), Bytes(released), digests).ok);
  digests.executable = std::string(64, '0');
  EXPECT_FALSE(CheckExecutable(GameVerdict(), Bytes(released), digests).ok);
}

}  // namespace
}  // namespace launcher
