/*
 * Passes both removals to the std::filesystem overloads that report a failure in `error` instead
 * of throwing filesystem_error.
 */
#include "launcher/platform/remove_path.h"

namespace launcher {

void RemovePath(const std::filesystem::path& path, std::error_code& error) { std::filesystem::remove(path, error); }

void RemoveTree(const std::filesystem::path& path, std::error_code& error) { std::filesystem::remove_all(path, error); }

}  // namespace launcher
