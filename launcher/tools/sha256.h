// SHA-256 digests as the text every check in the launcher compares: 64 uppercase hexadecimal
// characters, high nibble first. An empty text means there is no digest.
#ifndef ORVANE_LAUNCHER_TOOLS_SHA256_H
#define ORVANE_LAUNCHER_TOOLS_SHA256_H

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "launcher/platform/callbacks.h"
#include "launcher/tools/sha256_hasher.h"

namespace launcher {

// The digest text of a buffer; empty if the platform's hash service failed.
std::string Sha256Hex(const void* data, std::uint32_t length);

// The digest text of a whole file, read in 4 MiB pieces with `cancel` asked before each read.
// Empty when the file cannot be opened or read to its end, when it is no regular file (a pipe,
// socket or device), when cancelled, or when the platform's hash service failed.
std::string Sha256File(const std::filesystem::path& path, const CancelFn& cancel);

// Sha256File's digest as its 32 bytes (for a signature over it); none where Sha256File gives an
// empty text.
std::optional<Sha256Digest> Sha256FileDigest(const std::filesystem::path& path, const CancelFn& cancel);

// Sha256File as a value: 64 uppercase hexadecimal characters, or empty.
using HashFileFn = std::function<std::string(const std::filesystem::path& file, const CancelFn& cancel)>;

}  // namespace launcher

#endif
