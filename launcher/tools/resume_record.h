// The small record beside a download's part file that lets the next attempt continue it:
// "NAME.part.resume" beside "NAME.part", written through the destination writer when the body
// starts. It names the address asked for, the address that answered after the redirects, the
// validator the server gave (ETag, else Last-Modified) and the whole file's size.
#ifndef ORVANE_LAUNCHER_TOOLS_RESUME_RECORD_H
#define ORVANE_LAUNCHER_TOOLS_RESUME_RECORD_H

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "launcher/tools/http_get.h"

namespace launcher {

struct ResumeRecord {
  std::string url;
  std::string final_url;
  std::string validator;
  std::uint64_t total = 0;
};

// "<destination>.part.resume".
std::filesystem::path ResumeRecordPathFor(const std::filesystem::path& destination);

// The validator an If-Range may carry: a strong ETag, else Last-Modified; empty when the answer
// has neither (a weak ETag never matches an If-Range, so it is no use).
std::string ResumeValidatorOf(const HttpHead& head);

// The record's text; empty when a value holds a control character (a line end included) or the
// record lacks a part.
std::string ResumeRecordText(const ResumeRecord& record);
// Nothing when the text is not a whole record, or a value holds a control character: the validator
// goes into the If-Range header, where a carriage return would end it and start another.
std::optional<ResumeRecord> ParseResumeRecord(std::string_view text);

// Nothing when the file is missing, too large, not a regular file or not a record.
std::optional<ResumeRecord> ReadResumeRecord(const std::filesystem::path& file);
// Through the destination writer rooted at the file's folder: a link at its place is replaced.
bool WriteResumeRecord(const std::filesystem::path& file, const ResumeRecord& record);

}  // namespace launcher

#endif
