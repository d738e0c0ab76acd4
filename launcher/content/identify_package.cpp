/*
 * Turns a package header into a verdict by content type. IdentifyPackage starts the verdict and
 * hands it by move to one of three identifiers, each of which sets the kind first and then checks
 * the title ID. After that DLC is placed by name, a title update must match a digest, and a Games
 * on Demand package is opened so that the executable inside can be checked.
 */
#include "launcher/content/identify_package.h"

#include <memory>
#include <string>

#include "launcher/content/dlc_table.h"
#include "launcher/content/executable_check.h"
#include "launcher/content/format_hex.h"
#include "launcher/content/game_identity.h"
#include "launcher/content/image_source.h"
#include "launcher/content/text_compare.h"
#include "launcher/platform/utf8.h"
#include "launcher/tools/sha256.h"

namespace launcher {
namespace {

std::string FileNameOf(const std::filesystem::path& path) { return PathToUtf8(path.filename()); }

Verdict IdentifyDlc(Verdict v, const PackageHeader& header) {
  // Set before any check, so a refused package still reports what kind of content it is.
  v.kind = ContentKind::Dlc;
  if (header.title_id != kGameTitleId) {
    v.message = "This downloadable content is for a different game (title ID " + FormatHex32(header.title_id) + ").";
    return v;
  }
  // The file name takes precedence; the display name is consulted only when no row has that file
  // name.
  std::int32_t row = DlcRowByFileName(FileNameOf(v.path));
  if (row < 0) row = DlcRowByDisplayName(header.display_name);
  if (row < 0) {
    v.message = "Unknown Ravenfall II content \"" + header.display_name + "\" - not used.";
    return v;
  }
  v.ok = true;
  v.dlc_slot = row;
  v.message = std::string(DlcTable[static_cast<std::size_t>(row)].display_name) + " - verified.";
  return v;
}

// Either sign is enough: "#3" anywhere in the display name, or the update's file name in any
// letter case. It merely chooses a refusal text, as the digest has already failed to match by the
// time it is called.
bool LooksLikeTitleUpdate3(const std::filesystem::path& package, const PackageHeader& header) {
  return (header.display_name.size() >= 2 && header.display_name.find("#3") != std::string::npos) ||
         EqualsIgnoringCase(FileNameOf(package), kTitleUpdate3Name);
}

Verdict JudgeTitleUpdate2Digest(Verdict v, const PackageHeader& header, const ExpectedDigests& digests) {
  // A read failure yields a digest that matches nothing and falls through to the mismatch texts.
  if (DigestMatches(Sha256File(v.path, CancelFn{}), digests.title_update)) {
    v.ok = true;
    v.message = header.display_name.empty() ? "Title Update #2 - verified." : header.display_name + " - verified.";
  } else if (LooksLikeTitleUpdate3(v.path, header)) {
    v.message = std::string("This is Title Update #3. Orvane is built for Title Update #2 (") + kTitleUpdate2Name +
                ") - use that file instead.";
  } else {
    v.message = std::string("This isn't the original Title Update #2 file (it may be modified or damaged). You need ") +
                kTitleUpdate2Name + ".";
  }
  return v;
}

// The checks run from game to release to content, and the first failure words the refusal. An
// update named "Title Update #3" with media ID 00000001 is therefore reported as being for another
// version of the game, not as Title Update #3.
Verdict IdentifyTitleUpdate(Verdict v, const PackageHeader& header, const ExpectedDigests& digests) {
  v.kind = ContentKind::TitleUpdate;
  if (header.title_id != kGameTitleId) {
    v.message = "This title update is for a different game (title ID " + FormatHex32(header.title_id) + "). You need " +
                kTitleUpdate2Name + ".";
  } else if (header.media_id == kSupportedMediaId) {
    return JudgeTitleUpdate2Digest(std::move(v), header, digests);
  } else if (header.media_id == kJapaneseMediaId) {
    v.message = std::string(
                    "This title update is for the Japanese release (\"Re-sign\" updates). Orvane needs Title Update #2 "
                    "for the World release: ") +
                kTitleUpdate2Name + ".";
  } else {
    v.message = "This title update is for another version of the game (media ID " + FormatHex32(header.media_id) +
                "). You need Title Update #2: " + kTitleUpdate2Name + ".";
  }
  return v;
}

Verdict IdentifyGamesOnDemand(Verdict v, const PackageHeader& header, const ExpectedDigests& digests) {
  v.kind = ContentKind::Game;
  v.source = GameSource::GamesOnDemand;
  if (header.title_id != kGameTitleId) {
    v.message = "This Games on Demand package is a different game (title ID " + FormatHex32(header.title_id) +
                "). Use Ravenfall II's package " + kGodPackageName + ".";
    return v;
  }
  std::string error;
  // When no image comes back, the text left in error becomes the message the player reads.
  const std::unique_ptr<ImageSource> image = OpenGodPackage(v.path, error);
  if (!image) {
    v.message = error;
    return v;
  }
  // The image is passed by reference and stays owned here until the check has returned.
  return VerifyImageExecutable(std::move(v), *image, "Games on Demand", digests);
}

}  // namespace

Verdict IdentifyPackage(const std::filesystem::path& package, const PackageHeader& header,
                        const ExpectedDigests& digests) {
  // The refusals in IdentifyDlc and IdentifyTitleUpdate set only a message, and so does the
  // default case below. They rely on a new Verdict having ok false and dlc_slot -1.
  Verdict v;
  v.path = package;
  switch (header.content_type) {
    case kContentTypeMarketplace:
      return IdentifyDlc(std::move(v), header);
    case kContentTypeTitleUpdate:
      return IdentifyTitleUpdate(std::move(v), header, digests);
    case kContentTypeGamesOnDemand:
      return IdentifyGamesOnDemand(std::move(v), header, digests);
    // The kind is left unset here, since the package is none of the three types handled above.
    default:
      v.message = "This Xbox 360 package (type " + FormatHex32(header.content_type) +
                  ") is not the game, Title Update #2 or Ravenfall II DLC.";
      return v;
  }
}

}  // namespace launcher
