/*
 * Decides what a path is from its kind on disk, its name and its contents, and hands it to the
 * check for that type. Route splits paths between RouteFile and RouteFolder. These call Route
 * again when the path only stands for another one: a default.xex for its folder, a .data folder
 * for the package beside it, a searched folder for the package found inside.
 */
#include "launcher/content/router.h"

#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "launcher/content/bounded_walk.h"
#include "launcher/content/executable_check.h"
#include "launcher/content/game_identity.h"
#include "launcher/content/identify_package.h"
#include "launcher/content/image_source.h"
#include "launcher/content/package_header.h"
#include "launcher/content/text_compare.h"
#include "launcher/platform/file_kind.h"
#include "launcher/platform/read_only_file.h"
#include "launcher/platform/utf8.h"

namespace launcher {
namespace {

// The Games on Demand package file is a header of a few kilobytes; its game data lies beside it.
constexpr int kGodSearchDepth = 3;
// Both bounds are inclusive: 4096 and 1,048,575 bytes pass, 4095 and 1,048,576 do not.
constexpr std::uintmax_t kGodPackageMinSize = 4096;
constexpr std::uintmax_t kGodPackageMaxSize = 0xFFFFF;

// A pipe or device named default.xex still makes its folder a game folder, which is then refused
// as damaged; a folder or link of that name does not.
bool IsFileLike(FileKind kind) { return kind == FileKind::RegularFile || kind == FileKind::Other; }

// The folder a dropped default.xex stands for; a bare relative name lies in the current folder.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// The order of the tests decides. Contents come before the name default.xexp, so a package renamed
// to that is still identified as a package.
Verdict RouteFile(const std::filesystem::path& path, const ExpectedDigests& digests) {
  const std::string name = PathToUtf8(path.filename());
  if (EqualsIgnoringCase(name, "default.xex")) return Route(FolderOf(path), digests);
  const PackageHeader header = ReadPackageHeader(path);
  if (header.recognised) return IdentifyPackage(path, header, digests);
  // The reason an image did not open is dropped: here it only means the file is something else.
  std::string ignored;
  if (std::unique_ptr<ImageSource> image = OpenDiscImage(path, ignored)) {
    Verdict v;
    v.kind = ContentKind::Game;
    v.source = GameSource::DiscImage;
    v.path = path;
    return VerifyImageExecutable(std::move(v), *image, "disc image", digests);
  }
  Verdict v;
  if (EqualsIgnoringCase(name, "default.xexp")) {
    v.kind = ContentKind::TitleUpdate;
    v.message = std::string("Please add the title update package itself (") + kTitleUpdate2Name +
                "), not a file extracted from it.";
    return v;
  }
  v.message = "\"" + name + "\" is not a Ravenfall II file. Expected the game (" + kGodPackageName +
              " package, .iso or game folder), " + kTitleUpdate2Name + " or a DLC package.";
  return v;
}

Verdict CheckFolderExecutable(const std::filesystem::path& folder, const ExpectedDigests& digests) {
  Verdict v;
  v.kind = ContentKind::Game;
  v.source = GameSource::ExtractedFolder;
  v.path = folder;
  // Only a regular file is read (a pipe of that name would block, a device never end). An
  // unreadable file leaves no bytes, which the check words as a damaged executable.
  std::vector<std::uint8_t> bytes;
  if (const std::unique_ptr<ReadOnlyFile> file = OpenRegularFile(folder / "default.xex")) {
    // Tested before the resize, so no memory is set aside for a file that is refused for its size.
    if (std::optional<Verdict> refused = RefuseOversizedExecutable(v, file->Size())) return *refused;
    bytes.resize(static_cast<std::size_t>(file->Size()));
    // After a failed read the buffer may hold zeros or part of the file, so it is emptied rather
    // than judged.
    if (!file->ReadAt(0, bytes.data(), bytes.size())) bytes.clear();
  }
  v = CheckExecutable(std::move(v), bytes, digests);
  // Only the success text is replaced; a refusal keeps the wording of CheckExecutable.
  if (v.ok) v.message = "Ravenfall II (extracted folder) - verified.";
  return v;
}

// The error_code overloads turn a file system failure into a plain no instead of an exception
// thrown out of the walk. Size is tested before the header is read, so large game files are not
// opened.
bool IsGodPackageCandidate(const std::filesystem::path& entry) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(entry, error) || error) return false;
  const std::uintmax_t size = std::filesystem::file_size(entry, error);
  if (error || size < kGodPackageMinSize || size > kGodPackageMaxSize) return false;
  const PackageHeader header = ReadPackageHeader(entry);
  return header.recognised && header.content_type == kContentTypeGamesOnDemand && header.title_id == kGameTitleId;
}

Verdict RouteFolder(const std::filesystem::path& given, const ExpectedDigests& digests) {
  // "dir/" names the same folder as "dir"; without the separator its name and extension are seen.
  const std::filesystem::path folder = given.has_filename() ? given : given.parent_path();
  if (folder.extension().native() == std::filesystem::path(".data").native()) {
    // Only the last extension is dropped: "a.b.data" gives "a.b" in the same parent folder.
    std::filesystem::path package = folder;
    package.replace_extension();
    if (KindOf(package) == FileKind::RegularFile) return Route(package, digests);
  }
  if (IsFileLike(KindOf(folder / "default.xex"))) return CheckFolderExecutable(folder, digests);
  std::filesystem::path found;
  WalkBounded(folder, kGodSearchDepth, [&](const std::filesystem::path& entry) {
    if (!IsGodPackageCandidate(entry)) return false;
    found = entry;
    return true;
  });
  // The search looked only at size, content type and title ID, so the package is routed again for
  // its full check.
  if (!found.empty()) return Route(found, digests);
  Verdict v;
  v.message =
      std::string("This folder holds no Ravenfall II game files (no default.xex and no Games on Demand package ") +
      kGodPackageName + ").";
  return v;
}

}  // namespace

Verdict Route(const std::filesystem::path& path, const ExpectedDigests& digests) {
  const FileKind kind = KindOf(path);
  if (kind == FileKind::Unreadable) {
    Verdict v;
    v.message = "Not found: " + PathToUtf8(path);
    return v;
  }
  // A link to a folder is not a RealFolder, so it goes the way of a file and its target is not
  // searched.
  if (kind != FileKind::RealFolder) return RouteFile(path, digests);
  return RouteFolder(path, digests);
}

}  // namespace launcher
