/*
 * Computes SHA-256 digests of byte streams, files and folders, and compares two sets of them.
 * DigestFolder lists the names first, hashes the files on worker threads through DigestFile and
 * DigestOf, and builds the map once the workers have joined. An empty string stands for a digest
 * that could not be made, and CompareDigests reports it as an unreadable file.
 */
#include "bench/digests.h"

#include <openssl/evp.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <memory>
#include <thread>

namespace bench {
namespace {

// Each DigestFile call holds one buffer of this size, so six threads hashing at once need 48 MiB.
constexpr std::size_t kReadSize = 8 << 20;

std::string Hex(const unsigned char* bytes, unsigned length) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned i = 0; i < length; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

}  // namespace

std::string DigestOf(const std::function<void(const Feed& feed)>& produce) {
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return "";
  bool ok = true;
  // Once an update fails, ok stays false and later pieces are skipped, since the feed has no way
  // to stop the producer.
  produce([&](const char* data, std::size_t length) { ok = ok && EVP_DigestUpdate(context.get(), data, length) == 1; });
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  if (!ok || EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return "";
  return Hex(digest, length);
}

std::string DigestFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "";
  bool read_whole = true;
  const std::string digest = DigestOf([&](const Feed& feed) {
    std::unique_ptr<char[]> buffer(new char[kReadSize]);
    while (in) {
      in.read(buffer.get(), static_cast<std::streamsize>(kReadSize));
      // The last read usually comes up short and sets the fail state, yet its bytes count: a 20
      // MiB file arrives as 8, 8 and 4 MiB.
      if (in.gcount() > 0) feed(buffer.get(), static_cast<std::size_t>(in.gcount()));
    }
    // The loop also ends on a read error; without this check the digest of a partly read file
    // would pass for the whole file's.
    read_whole = in.eof() && !in.bad();
  });
  return read_whole ? digest : "";
}

Digests DigestFolder(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file(error)) names.push_back(it->path().lexically_relative(folder).generic_string());
  }
  std::vector<std::string> digests(names.size());
  std::vector<std::function<void()>> jobs;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // A job writes to its own element of a vector that no longer grows, so no lock is needed;
    // inserting into the map from the jobs would need one.
    jobs.push_back([&, i] { digests[i] = DigestFile(folder / names[i]); });
  }
  RunOnThreads(jobs);
  Digests result;
  for (std::size_t i = 0; i < names.size(); ++i) result[names[i]] = digests[i];
  return result;
}

void RunOnThreads(const std::vector<std::function<void()>>& jobs, unsigned threads) {
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  // Zero threads counts as one, and there are no more workers than jobs; with no jobs, none start.
  const std::size_t count = std::min<std::size_t>(std::max(threads, 1u), jobs.size());
  for (std::size_t t = 0; t < count; ++t) {
    workers.emplace_back([&] {
      // The atomic increment gives each index to one worker, and a worker that finishes early
      // takes the next job. A job must not throw, as an exception leaving a thread ends the
      // program.
      for (std::size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
    });
  }
  for (std::thread& worker : workers) worker.join();
}

std::string CompareDigests(const Digests& expected, const Digests& actual) {
  for (const auto& [name, digest] : expected) {
    const auto found = actual.find(name);
    // Missing and unreadable are tested before the bytes, so the message names the cause. Names
    // are visited in sorted order, which makes the reported difference repeatable.
    if (found == actual.end()) return name + " is missing";
    if (found->second.empty()) return name + " cannot be read";
    if (found->second != digest) return name + " holds other bytes";
  }
  for (const auto& entry : actual) {
    if (!expected.count(entry.first)) return entry.first + " should not be there";
  }
  return "";
}

}  // namespace bench
