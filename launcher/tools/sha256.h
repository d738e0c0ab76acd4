// TEMPORARY stand-in with the interface of the SHA-256 service being written on issue-4; replaced
// by that work when it is merged.
#ifndef ORVANE_LAUNCHER_TOOLS_SHA256_H
#define ORVANE_LAUNCHER_TOOLS_SHA256_H

#include <cstdint>
#include <filesystem>
#include <string>

#include "launcher/tools/callbacks.h"

namespace launcher {

std::string Sha256Hex(const void* data, std::uint32_t length);
std::string Sha256File(const std::filesystem::path& path, const CancelFn& cancel);

}  // namespace launcher

#endif
