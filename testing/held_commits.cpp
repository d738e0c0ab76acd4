/*
 * Passes a writer's file operations on to a real platform while logging them, and can stall or
 * fail a flush on request. HeldPlatform wraps each file the real platform creates in a HeldFile,
 * and both report to one HeldCommits. A flush goes through BeforeFlush, which may block, then
 * FlushFails, and only then reaches the real file. One mutex guards the log, counters and
 * settings, so a test can query or release from its own thread while a flush waits on another.
 */
#include "testing/held_commits.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "launcher/platform/utf8.h"
#include "testing/wrapped_writer_platform.h"

namespace testing_support {
namespace {

using launcher::DestinationFile;
using launcher::DestinationWriter;
using launcher::ReadOnlyFile;
using launcher::WriteStatus;

// With root /t, the target /t/a/b.bin becomes "a/b.bin". The root relative to itself comes out as
// ".", which is turned into the empty name used in the log.
std::string Relative(const std::filesystem::path& path, const std::filesystem::path& root) {
  const std::string text = launcher::PathToUtf8(path.lexically_relative(root).generic_string());
  return text == "." ? std::string() : text;
}

class HeldFile final : public DestinationFile::State {
 public:
  HeldFile(std::unique_ptr<DestinationFile::State> real, std::string name, std::filesystem::path target,
           HeldCommits& commits)
      : real_(std::move(real)), name_(std::move(name)), target_(std::move(target)), commits_(commits) {}

  bool IsOpen() const override { return real_->IsOpen(); }
  std::uint64_t Size() const override { return real_->Size(); }
  WriteStatus Write(const void* data, std::size_t length) override { return real_->Write(data, length); }
  WriteStatus MarkRunnable() override { return real_->MarkRunnable(); }
  WriteStatus CopyFrom(const ReadOnlyFile& source, std::uint64_t position, std::uint64_t length,
                       std::uint64_t& copied) override {
    return real_->CopyFrom(source, position, length, copied);
  }

  WriteStatus Flush() override {
    commits_.BeforeFlush(name_);
    // An injected failure returns before the real flush, so the log then holds "flush NAME" with
    // no "flushed NAME" after it.
    if (commits_.FlushFails(name_)) {
      WriteStatus failed;
      failed.failure = launcher::WriteFailure::WriteFailed;
      failed.path = target_;
      failed.system_text = "No space left on device";
      return failed;
    }
    const WriteStatus status = real_->Flush();
    commits_.Record("flushed " + name_);
    return status;
  }

  WriteStatus Rename() override {
    const WriteStatus status = real_->Rename();
    // Only a successful rename is logged, so Renamed() does not count files that failed to reach
    // their targets.
    if (status.ok()) commits_.Record("rename " + name_);
    return status;
  }

 private:
  std::unique_ptr<DestinationFile::State> real_;
  const std::string name_;
  const std::filesystem::path target_;
  HeldCommits& commits_;
};

class HeldPlatform final : public WrappedWriterPlatform {
 public:
  HeldPlatform(std::unique_ptr<DestinationWriter::Platform> real, HeldCommits& commits)
      : WrappedWriterPlatform(std::move(real)), commits_(commits) {}

  WriteStatus OpenRoot(const std::filesystem::path& root, bool create) override {
    // Kept for the later calls, which shorten their paths against it; files created before the
    // root is set would be logged under the wrong names.
    root_ = root;
    return WrappedWriterPlatform::OpenRoot(root, create);
  }
  WriteStatus CreateTemporary(const std::filesystem::path& name, const std::filesystem::path& temporary,
                              const std::filesystem::path& target,
                              std::unique_ptr<DestinationFile::State>& state) override {
    std::unique_ptr<DestinationFile::State> real;
    const WriteStatus status = WrappedWriterPlatform::CreateTemporary(name, temporary, target, real);
    if (!status.ok()) return status;
    // The log uses the target's name, not the temporary one, so that a file's create, flush and
    // rename entries can be matched. A failed creation has already returned, leaving `state`
    // untouched and nothing logged.
    const std::string relative = Relative(target, root_);
    commits_.Record("create " + relative);
    state = std::make_unique<HeldFile>(std::move(real), relative, target, commits_);
    return status;
  }
  WriteStatus FlushFolder(const std::filesystem::path& shown) override {
    const WriteStatus status = WrappedWriterPlatform::FlushFolder(shown);
    commits_.Record("folder " + Relative(shown, root_));
    return status;
  }

 private:
  HeldCommits& commits_;
  std::filesystem::path root_;
};

}  // namespace

std::unique_ptr<DestinationWriter::Platform> HeldCommits::Platform(std::unique_ptr<DestinationWriter::Platform> real) {
  return std::make_unique<HeldPlatform>(std::move(real), *this);
}

void HeldCommits::Hold(std::size_t free_flushes) {
  const std::lock_guard<std::mutex> lock(mutex_);
  holding_ = true;
  // The limit counts from the flushes already begun. After 5 flushes, Hold(2) sets it to 7: the
  // 6th and 7th pass and the 8th waits.
  free_flushes_ = flushes_ + free_flushes;
}

void HeldCommits::Release() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    holding_ = false;
  }
  // Notifying after the lock is gone lets the woken flushes take the mutex at once. All are woken,
  // since several may be waiting.
  released_.notify_all();
}

void HeldCommits::FailFlushOf(const std::string& name) {
  const std::lock_guard<std::mutex> lock(mutex_);
  failing_ = name;
}

std::size_t HeldCommits::Created() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return created_;
}

std::size_t HeldCommits::Waiting() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return waiting_;
}

std::size_t HeldCommits::Renamed() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return renamed_;
}

std::vector<std::string> HeldCommits::Events() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return events_;
}

std::size_t HeldCommits::IndexOf(const std::string& event) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<std::size_t>(std::find(events_.begin(), events_.end(), event) - events_.begin());
}

void HeldCommits::Record(std::string event) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; a
  // file whose name contains "create " is not miscounted.
  if (event.rfind("create ", 0) == 0) ++created_;
  if (event.rfind("rename ", 0) == 0) ++renamed_;
  events_.push_back(std::move(event));
}

void HeldCommits::BeforeFlush(const std::string& name) {
  std::unique_lock<std::mutex> lock(mutex_);
  events_.push_back("flush " + name);
  // Decided before the count goes up, so `flushes_` is the number begun earlier. Held flushes are
  // counted too.
  const bool held = holding_ && flushes_ >= free_flushes_;
  ++flushes_;
  if (held) {
    ++waiting_;
    // The wait gives up the mutex while it sleeps, which is what lets Release, Waiting and other
    // flushes get in. The condition is tested again on each wake-up, so a spurious one does not
    // let the flush through; false means the minute passed with the hold still on.
    if (!released_.wait_for(lock, std::chrono::minutes(1), [this] { return !holding_; })) {
      events_.push_back("held too long");
    }
    --waiting_;
  }
}

bool HeldCommits::FlushFails(const std::string& name) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  // An empty `failing_` means that no file was chosen. The name is not cleared after a match, so
  // each later flush of that file fails as well.
  return !failing_.empty() && failing_ == name;
}

}  // namespace testing_support
