// Compressed files for the tests of the launcher's own unpack, made with the same libraries the
// launcher links (zlib, liblzma) so that the Windows tests under Wine, which cannot run bsdtar, have
// real .tar.gz, .tar.xz and deflated .zip archives too. The native tests also unpack archives that
// the machine's bsdtar made.
#ifndef ORVANE_TESTING_COMPRESSED_FILES_H
#define ORVANE_TESTING_COMPRESSED_FILES_H

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testing_support {

// The bytes as a gzip file (one member) or an .xz file (one stream; with `threads` above 1 in
// blocks of `block_size` bytes, as `xz -T` writes them, else one block).
std::string Gzipped(std::string_view bytes);
std::string Xzipped(std::string_view bytes, unsigned threads = 1, std::uint64_t block_size = 0);

// `in` compressed into `out` by the format `out`'s name ends with (".gz" or ".xz"). Throws
// std::runtime_error on failure.
void CompressFile(const std::filesystem::path& in, const std::filesystem::path& out);

// A zip archive of deflated entries (stored where deflating would not shrink them), written by the
// launcher's own zip writer: a name ending in "/" is a folder.
void WriteDeflatedZip(const std::filesystem::path& file,
                      const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace testing_support

#endif
