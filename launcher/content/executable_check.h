// Whether a default.xex is the supported release's, byte for byte, and the sentence the player
// reads about it. Only the digest accepts a file; the media ID merely chooses the refusal wording.
//
// Defined in executable_check.cpp and verify_image_executable.cpp (VerifyImageExecutable).
#ifndef ORVANE_LAUNCHER_CONTENT_EXECUTABLE_CHECK_H
#define ORVANE_LAUNCHER_CONTENT_EXECUTABLE_CHECK_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "launcher/content/expected_digests.h"
#include "launcher/content/records.h"

namespace launcher {

class ImageSource;

// Judges the whole file held in `bytes`. `verdict` comes filled in (kind, path, source); it goes
// back with `ok` set and, on refusal, `message` replaced. An accepted file keeps the message.
Verdict CheckExecutable(Verdict verdict, const std::vector<std::uint8_t>& bytes, const ExpectedDigests& digests = {});

// A default.xex is read whole, but only up to kMaxWholeFileSize (image_source.h): no Xbox 360
// executable comes near it. A larger one is refused before anything is read, with the text for a
// copy Orvane does not support. Nothing when `size` is within the bound.
std::optional<Verdict> RefuseOversizedExecutable(Verdict verdict, std::uint64_t size);

// Finds "default.xex" at the root of an opened image, reads it and checks it. `label` names the
// form of the game in the success text ("disc image", "Games on Demand").
Verdict VerifyImageExecutable(Verdict verdict, ImageSource& image, const std::string& label,
                              const ExpectedDigests& digests = {});

}  // namespace launcher

#endif
