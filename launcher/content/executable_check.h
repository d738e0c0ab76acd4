// Whether a default.xex is the supported release's, byte for byte, and the sentence the player
// reads about it. Only the digest accepts a file; the media ID merely chooses the refusal wording.
#ifndef ORVANE_LAUNCHER_CONTENT_EXECUTABLE_CHECK_H
#define ORVANE_LAUNCHER_CONTENT_EXECUTABLE_CHECK_H

#include <cstdint>
#include <string>
#include <vector>

#include "launcher/content/expected_digests.h"
#include "launcher/content/records.h"

namespace launcher {

class ImageSource;

// Judges the whole file held in `bytes`. `verdict` comes filled in (kind, path, source); it goes
// back with `ok` set and, on refusal, `message` replaced. An accepted file keeps the message.
Verdict CheckExecutable(Verdict verdict, const std::vector<std::uint8_t>& bytes, const ExpectedDigests& digests = {});

// Finds "default.xex" at the root of an opened image, reads it and checks it. `label` names the
// form of the game in the success text ("disc image", "Games on Demand").
Verdict VerifyImageExecutable(Verdict verdict, ImageSource& image, const std::string& label,
                              const ExpectedDigests& digests = {});

}  // namespace launcher

#endif
