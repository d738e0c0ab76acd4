// How the build puts a file into the install folder: the new bytes go to a temporary file beside
// the target, which is then renamed over it. A file at its final name is therefore always complete,
// even when the launcher stops half-way through a copy, and a link at the target is replaced
// rather than written through.
#ifndef ORVANE_LAUNCHER_PIPELINE_FILE_REPLACE_H
#define ORVANE_LAUNCHER_PIPELINE_FILE_REPLACE_H

#include <filesystem>
#include <string_view>
#include <system_error>

namespace launcher {

// Copies `from` over `to` (its folder must exist). On failure `error` says why, `to` is as it was
// and no temporary file is left.
bool CopyFileOver(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error);

// Writes `bytes` as the whole of `to` (binary), the same way.
bool WriteFileOver(const std::filesystem::path& to, std::string_view bytes, std::error_code& error);

}  // namespace launcher

#endif
