// Reads a file front to back in large pieces, for fixture writers that copy programs of a few
// megabytes into archives.
#ifndef ORVANE_TESTING_FILE_CHUNKS_H
#define ORVANE_TESTING_FILE_CHUNKS_H

#include <cstddef>
#include <filesystem>
#include <functional>

namespace testing_support {

// Hands every piece of the file to `use`, in order; throws std::runtime_error when the file cannot
// be read to its end.
void ForEachChunk(const std::filesystem::path& file, const std::function<void(const char*, std::size_t)>& use);

}  // namespace testing_support

#endif
