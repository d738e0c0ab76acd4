// The destination writer's committer: finished temporary files are flushed and renamed over their
// targets on a few threads of its own while the writer's caller goes on writing. What it holds is
// bounded (CommitLimits), so memory stays small and a kill leaves few temporary files behind.
// The threads start with the first file handed over and are joined by the destructor, which first
// lets every handed file finish. Nothing thrown on them leaves them: a commit that throws counts
// as failed.
#ifndef ORVANE_LAUNCHER_PLATFORM_DESTINATION_COMMITTER_H
#define ORVANE_LAUNCHER_PLATFORM_DESTINATION_COMMITTER_H

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "launcher/platform/destination_writer.h"

namespace launcher {

class DestinationCommitter {
 public:
  explicit DestinationCommitter(CommitLimits limits);
  ~DestinationCommitter();
  DestinationCommitter(const DestinationCommitter&) = delete;
  DestinationCommitter& operator=(const DestinationCommitter&) = delete;

  // Queues the file's flush and rename, waiting while the queue is full. After a failed commit
  // the file is abandoned instead and that failure returned. `source` goes into a failure.
  WriteStatus Add(std::unique_ptr<DestinationFile::State> file, const std::filesystem::path& source);
  // Waits until nothing is queued or in flight; the first failure so far.
  WriteStatus Wait();
  // The first failure so far, without waiting.
  WriteStatus Failure();

 private:
  struct Job {
    std::unique_ptr<DestinationFile::State> file;
    std::uint64_t bytes = 0;
    std::filesystem::path source;
  };

  bool HasRoomFor(std::uint64_t bytes) const;
  void StartThreadIfNeeded();
  void Work();
  static WriteStatus Commit(Job& job);

  const CommitLimits limits_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  std::size_t holding_ = 0;  // files queued or being committed
  std::uint64_t holding_bytes_ = 0;
  std::size_t idle_ = 0;  // threads waiting for a job
  bool stopping_ = false;
  WriteStatus failure_;
  std::vector<std::thread> threads_;
};

}  // namespace launcher

#endif
