/*
 * Looks up default.xex in an image's file listing, reads it whole and hands the bytes to
 * CheckExecutable for the decision. The verdict passes through each stage, and the first stage
 * that fails returns at once with its own message.
 */
#include <vector>

#include "launcher/content/executable_check.h"
#include "launcher/content/image_source.h"

namespace launcher {
namespace {

// Root entries only: deeper paths carry a "/" and never equal the bare name.
const ImageEntry* RootExecutable(const std::vector<ImageEntry>& entries) {
  for (const ImageEntry& entry : entries) {
    if (!entry.is_directory && entry.path == "default.xex") return &entry;
  }
  return nullptr;
}

}  // namespace

Verdict VerifyImageExecutable(Verdict verdict, ImageSource& image, const std::string& label,
                              const ExpectedDigests& digests) {
  // Cleared before anything can fail, so the early returns of this verdict are refusals whatever
  // the caller passed in.
  verdict.ok = false;
  std::vector<ImageEntry> entries;
  std::string error;
  if (!image.ListFiles(entries, error)) {
    verdict.message = error;
    return verdict;
  }
  const ImageEntry* executable = RootExecutable(entries);
  if (executable == nullptr) {
    verdict.message = "This image contains no default.xex - it is not an Xbox 360 game.";
    return verdict;
  }
  // The size comes from the listing, so an oversized file is turned down before memory is filled
  // with its data.
  if (std::optional<Verdict> refused = RefuseOversizedExecutable(verdict, executable->size)) return *refused;
  std::vector<std::uint8_t> bytes;
  if (!image.ReadFile(*executable, bytes)) {
    verdict.message = "Reading default.xex failed: the game data is damaged or incomplete.";
    return verdict;
  }
  verdict = CheckExecutable(std::move(verdict), bytes, digests);
  if (verdict.ok) verdict.message = "Ravenfall II (" + label + ") - verified.";
  return verdict;
}

}  // namespace launcher
