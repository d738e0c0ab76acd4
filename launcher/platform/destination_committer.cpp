#include "launcher/platform/destination_committer.h"

#include <exception>
#include <utility>

#include "launcher/platform/destination_writer_platform.h"

namespace launcher {

DestinationCommitter::DestinationCommitter(CommitLimits limits) : limits_(limits) {}

DestinationCommitter::~DestinationCommitter() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

bool DestinationCommitter::HasRoomFor(std::uint64_t bytes) const {
  if (holding_ == 0) return true;  // a file larger than the whole limit still goes, alone
  return holding_ < limits_.files && bytes <= limits_.bytes && holding_bytes_ <= limits_.bytes - bytes;
}

WriteStatus DestinationCommitter::Add(std::unique_ptr<DestinationFile::State> file,
                                      const std::filesystem::path& source) {
  Job job{std::move(file), 0, source};
  job.bytes = job.file->Size();
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] { return !failure_.ok() || HasRoomFor(job.bytes); });
  if (!failure_.ok()) return failure_;  // `job` goes, and its temporary file with it
  const std::uint64_t bytes = job.bytes;
  queue_.push_back(std::move(job));
  ++holding_;
  holding_bytes_ += bytes;
  StartThreadIfNeeded();
  if (threads_.empty()) {
    // No thread could be started: the caller commits the file itself.
    Job own = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    const WriteStatus status = Commit(own);
    lock.lock();
    --holding_;
    holding_bytes_ -= own.bytes;
    if (!status.ok() && failure_.ok()) failure_ = status;
    return failure_;
  }
  changed_.notify_all();
  return {};
}

// Under the lock. Another thread only when every running one is busy, so a writer that hands
// over one file at a time keeps one thread.
void DestinationCommitter::StartThreadIfNeeded() {
  if (idle_ >= queue_.size() || threads_.size() >= limits_.threads) return;
  try {
    threads_.emplace_back([this] { Work(); });
  } catch (const std::exception&) {
    // The threads already running take the job, or Add commits it itself.
  }
}

WriteStatus DestinationCommitter::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] { return holding_ == 0; });
  return failure_;
}

WriteStatus DestinationCommitter::Failure() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return failure_;
}

void DestinationCommitter::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    ++idle_;
    changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    --idle_;
    if (queue_.empty()) return;  // stopping, and nothing left to commit
    Job job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    const WriteStatus status = Commit(job);
    const std::uint64_t bytes = job.bytes;
    job.file.reset();  // an uncommitted file removes its temporary file
    lock.lock();
    --holding_;
    holding_bytes_ -= bytes;
    if (!status.ok() && failure_.ok()) failure_ = status;
    changed_.notify_all();
  }
}

WriteStatus DestinationCommitter::Commit(Job& job) {
  WriteStatus status;
  try {
    status = job.file->Flush();
    if (status.ok()) status = job.file->Rename();
  } catch (...) {
    // Out of memory for a message, say: the file is not in place, and that is what counts.
    status = WriteStatus{};
    status.failure = WriteFailure::WriteFailed;
  }
  if (!status.ok()) status.source = job.source;
  return status;
}

}  // namespace launcher
