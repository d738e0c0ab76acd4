/*
 * Downloads one file through HttpGet, which hands the answer's head and body to a Receiver that
 * judges the status and fills the part file. The two public functions share one loop and differ in
 * whether an earlier attempt may be continued. A resume record means something only beside the
 * part file it describes, so it is removed when that file is committed or given up. An answer that
 * does not fit the record sends the loop round again, this time for the whole file. HttpGet
 * reports only that the receiver stopped it; the reason comes from the Receiver's refusal.
 */
#include "launcher/tools/download.h"

#include <optional>
#include <system_error>

#include "launcher/platform/file_kind.h"
#include "launcher/platform/remove_path.h"
#include "launcher/tools/content_range.h"
#include "launcher/tools/download_messages.h"
#include "launcher/tools/part_file.h"
#include "launcher/tools/resume_record.h"

namespace launcher {
namespace {

// What an earlier attempt left that this one may continue: its record, and the bytes of the part
// file, fewer than the whole.
struct Continuation {
  ResumeRecord record;
  std::uint64_t from = 0;
};

std::optional<Continuation> ContinuationFor(const std::string& url, const std::filesystem::path& dest) {
  const std::optional<ResumeRecord> record = ReadResumeRecord(ResumeRecordPathFor(dest));
  const std::filesystem::path part = PartFile::PathFor(dest);
  if (!record || record->url != url || KindOf(part) != FileKind::RegularFile) return std::nullopt;
  std::error_code error;
  const std::uint64_t size = std::filesystem::file_size(part, error);
  // With a recorded total of 1000, sizes 1 to 999 can continue; 0 bytes save nothing and 1000
  // leave no range to ask for.
  if (error || size == 0 || size >= record->total) return std::nullopt;
  return Continuation{*record, size};
}

void RemoveRecord(const std::filesystem::path& dest) {
  std::error_code ignored;
  RemovePath(ResumeRecordPathFor(dest), ignored);
}

// Why the receiver ended the transfer.
enum class Refusal { None, Status, SaveFailed, StartOver };

// Serves one request only: Download builds a new one for each round, so refusal, status and total
// never carry over from an answer that was turned down.
class Receiver final : public HttpReceiver {
 public:
  Receiver(const std::string& url, const std::filesystem::path& dest, PartFile& part, const ProgressFn& progress,
           bool resumable, const std::optional<Continuation>& continuation, const ResumeFn& resumed)
      : url_(url),
        dest_(dest),
        part_(part),
        progress_(progress),
        resumable_(resumable),
        continuation_(continuation),
        resumed_(resumed),
        record_stands_(continuation.has_value()) {}

  bool Head(const HttpHead& head) override {
    // A 206 counts only when a range was asked for; without a continuation it falls through and is
    // refused as a status. A 200 to a range request goes to Begin, which discards the earlier
    // bytes.
    if (continuation_ && head.status == 206) return Continue(head);
    if (continuation_ && head.status == 416) return Refuse(Refusal::StartOver);
    status_ = head.status;
    if (head.status != 200) return Refuse(Refusal::Status);
    return Begin(head);
  }

  bool Body(const char* bytes, std::size_t count) override {
    if (!part_.Write(bytes, count)) return Refuse(Refusal::SaveFailed);
    if (progress_) progress_(part_.size(), total_);
    return true;
  }

  Refusal refusal() const { return refusal_; }
  unsigned long status() const { return status_; }
  std::uint64_t total() const { return total_; }
  // The record beside the part file describes it, so a later attempt may continue it.
  bool record_stands() const { return record_stands_; }

 private:
  bool Refuse(Refusal refusal) {
    refusal_ = refusal;
    return false;
  }

  // Exactly the rest of the file the record describes, appended to what is there.
  bool Continue(const HttpHead& head) {
    const Continuation& c = *continuation_;
    // The range is judged before the part file is opened, so an answer that does not fit never
    // touches it. A failed open also starts over instead of failing the download.
    if (!RangeIsTheRest(head, c.from, c.record.total) || !part_.OpenToAppend(c.from)) {
      return Refuse(Refusal::StartOver);
    }
    // The answer's Content-Length would cover only the rest: with 600 of 1000 bytes present it
    // says 400, while progress and Commit need 1000.
    total_ = c.record.total;
    if (resumed_) resumed_(c.from);
    return true;
  }

  // The whole file into a fresh part file. An earlier record goes first, so that a kill never
  // leaves it beside bytes of another answer.
  bool Begin(const HttpHead& head) {
    RemoveRecord(dest_);
    record_stands_ = false;
    total_ = head.content_length;
    if (!part_.Open()) return Refuse(Refusal::SaveFailed);
    // A total of 0 means the length is unknown. ContinuationFor would reject such a record, since
    // no size is below 0, so none is written.
    if (resumable_ && total_ != 0) {
      const ResumeRecord record{url_, head.final_url, ResumeValidatorOf(head), total_};
      // Failing to write the record does not fail the download; it only means that the part file
      // is not kept if the transfer breaks off.
      record_stands_ = !record.validator.empty() && WriteResumeRecord(ResumeRecordPathFor(dest_), record);
    }
    return true;
  }

  // The reference members point at Download's parameters and locals, which must outlive the
  // receiver.
  const std::string& url_;
  const std::filesystem::path& dest_;
  PartFile& part_;
  const ProgressFn& progress_;
  const bool resumable_;
  const std::optional<Continuation>& continuation_;
  const ResumeFn& resumed_;
  // Starts true for a continuation, because a connection lost before any answer leaves the earlier
  // record and bytes still matching.
  bool record_stands_;
  Refusal refusal_ = Refusal::None;
  unsigned long status_ = 0;
  std::uint64_t total_ = 0;
};

std::string FailureMessage(const HttpResult& result, const Receiver& receiver, const std::string& url,
                           const std::filesystem::path& dest) {
  switch (result.failure) {
    case HttpFailure::BadAddress:
      return BadAddressMessage(url);
    case HttpFailure::NoStack:
      return StartFailedMessage();
    case HttpFailure::Unasked:
      return HttpStatusMessage(result.head.status, url);
    case HttpFailure::Interrupted:
      return InterruptedMessage(url);
    case HttpFailure::Cancelled:
      return CancelledMessage();
    case HttpFailure::Stopped:
      // StartOver does not get this far, since Download retries it before asking for a message.
      if (receiver.refusal() == Refusal::Status) return HttpStatusMessage(receiver.status(), url);
      if (receiver.refusal() == Refusal::SaveFailed) return SaveFailedMessage(dest);
      break;
    case HttpFailure::NoConnection:
    case HttpFailure::None:
      break;
  }
  return NoConnectionMessage(url);
}

bool Download(const std::string& url, const std::filesystem::path& dest, const ProgressFn& progress,
              const CancelFn& cancel, bool resumable, const ResumeFn& resumed, std::string& error,
              const DownloadOptions& options) {
  std::optional<Continuation> continuation;
  if (resumable) continuation = ContinuationFor(url, dest);
  // Runs at most twice: only a receiver with a continuation can refuse with StartOver, and the
  // second round has none.
  for (;;) {
    PartFile part(dest);
    Receiver receiver(url, dest, part, progress, resumable, continuation, resumed);
    HttpRequest request;
    request.url = url;
    if (continuation) {  // to the original address: release hosts hand out short-lived final ones
      request.range_from = continuation->from;
      request.if_range = continuation->record.validator;
    }
    const HttpResult result = HttpGet(request, receiver, cancel, options);
    if (receiver.refusal() == Refusal::StartOver) {  // the part file goes with `part`
      RemoveRecord(dest);
      continuation.reset();
      continue;
    }
    std::string failure;
    // Commit runs only after a transfer that ended without failure. The record goes after it; a
    // kill between the two leaves a record without a part file, which ContinuationFor turns down.
    if (result.failure == HttpFailure::None && part.Commit(url, receiver.total(), failure)) {
      RemoveRecord(dest);
      return true;
    }
    error = result.failure == HttpFailure::None ? failure : FailureMessage(result, receiver, url, dest);
    // A cancel, a lost connection or a refused status such as 503 keeps the bytes if their record
    // still stands. A failed save gives up both, even when the record was written.
    if (resumable && receiver.record_stands() && receiver.refusal() != Refusal::SaveFailed) {
      part.Keep();
    } else {
      RemoveRecord(dest);
    }
    return false;
  }
}

}  // namespace

bool DownloadFile(const std::string& url, const std::filesystem::path& dest, const ProgressFn& progress,
                  const CancelFn& cancel, std::string& error, const DownloadOptions& options) {
  // Without resuming, an earlier record is not read, yet it is still removed whether the download
  // succeeds or fails.
  return Download(url, dest, progress, cancel, false, {}, error, options);
}

bool DownloadFileResuming(const std::string& url, const std::filesystem::path& dest, const ProgressFn& progress,
                          const CancelFn& cancel, const ResumeFn& resumed, std::string& error,
                          const DownloadOptions& options) {
  return Download(url, dest, progress, cancel, true, resumed, error, options);
}

}  // namespace launcher
