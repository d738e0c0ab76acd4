// Checks of what a benchmarked run wrote: SHA-256 digests of whole folders, hashed on a few
// threads so that checking every run's output stays a small part of the benchmark's time. The
// hashing is OpenSSL's own, not the launcher's, so a check does not lean on code being measured.
#ifndef ORVANE_BENCH_DIGESTS_H
#define ORVANE_BENCH_DIGESTS_H

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Path relative to the folder (generic form, '/' between names) to the lowercase hex digest.
using Digests = std::map<std::string, std::string>;

// The digest of `produce`'s bytes: it is called with a feed that takes the bytes piece by piece.
using Feed = std::function<void(const char* data, std::size_t length)>;
std::string DigestOf(const std::function<void(const Feed& feed)>& produce);

// A whole file's digest; empty when it cannot be read.
std::string DigestFile(const std::filesystem::path& file);

// Every regular file under `folder`; a file that cannot be read gets an empty digest.
Digests DigestFolder(const std::filesystem::path& folder);

// Runs every job, on up to `threads` threads at once.
void RunOnThreads(const std::vector<std::function<void()>>& jobs, unsigned threads = 6);

// "" when the two agree; otherwise the first difference, for a message.
std::string CompareDigests(const Digests& expected, const Digests& actual);

}  // namespace bench

#endif
