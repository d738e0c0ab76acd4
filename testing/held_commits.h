// A DestinationWriter platform for tests of the writer's committer: it wraps the real platform,
// so real files are written, and sees every step of every commit. It writes down, in order,
// each file's creation, flush and rename and each folder's flush; it can hold flushes back until
// the test lets them go (so that a test knows files are queued), and make one file's flush fail.
//
// Names in the record are relative to the writer's root with "/" between components; the root
// itself is "".
#ifndef ORVANE_TESTING_HELD_COMMITS_H
#define ORVANE_TESTING_HELD_COMMITS_H

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "launcher/platform/destination_writer_platform.h"

namespace testing_support {

class HeldCommits {
 public:
  // For a DestinationWriter; `this` must outlive it. `real` is the platform written through.
  std::unique_ptr<launcher::DestinationWriter::Platform> Platform(
      std::unique_ptr<launcher::DestinationWriter::Platform> real = launcher::DestinationWriter::Platform::Make());

  // From now on flushes after the first `free_flushes` of all wait until Release. A flush held
  // for a minute goes on anyway and records "held too long", so a broken writer fails its test
  // instead of hanging it.
  void Hold(std::size_t free_flushes = 0);
  void Release();
  // The flush of the file named `name` (relative to the root) fails as a full disk would.
  void FailFlushOf(const std::string& name);

  std::size_t Created() const;  // files created so far
  std::size_t Waiting() const;  // flushes waiting now
  std::size_t Renamed() const;  // files renamed over their targets so far
  // "create NAME", "flush NAME" (begun), "flushed NAME", "rename NAME", "folder NAME".
  std::vector<std::string> Events() const;
  // Where `event` is in Events(), or Events().size() when it is not there.
  std::size_t IndexOf(const std::string& event) const;

  // Called by the wrapped platform and its files.
  void Record(std::string event);
  void BeforeFlush(const std::string& name);
  bool FlushFails(const std::string& name) const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::vector<std::string> events_;
  bool holding_ = false;
  std::size_t free_flushes_ = 0;
  std::size_t flushes_ = 0;
  std::size_t waiting_ = 0;
  std::size_t created_ = 0;
  std::size_t renamed_ = 0;
  std::string failing_;
};

}  // namespace testing_support

#endif
