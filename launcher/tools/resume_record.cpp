/*
 * Turns a resume record into five lines of text and back, and keeps that text in a file. Writing
 * passes through ResumeRecordText and reading through ParseResumeRecord; both refuse an empty url
 * or validator, a zero total and control characters in the values. A refusal or a failed file
 * operation comes back as an empty result or false, without a reason.
 */
#include "launcher/tools/resume_record.h"

#include <string>
#include <vector>

#include "launcher/platform/destination_writer.h"
#include "launcher/platform/read_only_file.h"

namespace launcher {
namespace {

constexpr char kFirstLine[] = "Orvane download record 1";
constexpr std::uint64_t kMaxRecordBytes = 16 * 1024;

// A value that may go into a request's header as it is: no line end that could start a header of
// its own, no other control character.
bool Printable(std::string_view value) {
  for (const char c : value) {
    // Where char is signed, a byte such as 0xC3 would be negative and fail the test below as a
    // control character.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

// Digits only, no more than a 64-bit count holds.
std::optional<std::uint64_t> Count(std::string_view text) {
  // Nineteen digits reach at most 9,999,999,999,999,999,999, which is below 2^64, so the loop
  // cannot overflow. Leading zeros count towards the limit.
  if (text.empty() || text.size() > 19) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

}  // namespace

std::filesystem::path ResumeRecordPathFor(const std::filesystem::path& destination) {
  // += extends the last component, "a.zip" to "a.zip.part.resume"; / would add a component.
  return std::filesystem::path(destination) += ".part.resume";
}

std::string ResumeValidatorOf(const HttpHead& head) {
  if (!head.etag.empty() && head.etag.rfind("W/", 0) != 0) return head.etag;
  return head.last_modified;
}

std::string ResumeRecordText(const ResumeRecord& record) {
  if (record.url.empty() || record.validator.empty() || record.total == 0) return {};
  if (!Printable(record.url) || !Printable(record.final_url) || !Printable(record.validator)) return {};
  return std::string(kFirstLine) + "\nurl " + record.url + "\nfinal " + record.final_url + "\nvalidator " +
         record.validator + "\ntotal " + std::to_string(record.total) + "\n";
}

std::optional<ResumeRecord> ParseResumeRecord(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // a record always ends its last line
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  const char* const keys[] = {"url ", "final ", "validator ", "total "};
  // The keys are matched by position, so a missing, extra or reordered line refuses the whole
  // record.
  if (lines.size() != 5 || lines[0] != kFirstLine) return std::nullopt;
  std::string_view values[4];
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string_view key = keys[i];
    if (lines[i + 1].substr(0, key.size()) != key) return std::nullopt;
    values[i] = lines[i + 1].substr(key.size());
  }
  const std::optional<std::uint64_t> total = Count(values[3]);
  // values[1], the final address, may be empty, as it may when written.
  if (values[0].empty() || values[2].empty() || !total || *total == 0) return std::nullopt;
  for (std::size_t i = 0; i < 3; ++i) {
    if (!Printable(values[i])) return std::nullopt;
  }
  return ResumeRecord{std::string(values[0]), std::string(values[1]), std::string(values[2]), *total};
}

std::optional<ResumeRecord> ReadResumeRecord(const std::filesystem::path& file) {
  const std::unique_ptr<ReadOnlyFile> in = OpenRegularFile(file);
  // The size is bounded before it decides how much memory to allocate.
  if (!in || in->Size() > kMaxRecordBytes) return std::nullopt;
  std::string text(static_cast<std::size_t>(in->Size()), '\0');
  if (!in->ReadAt(0, text.data(), text.size())) return std::nullopt;
  return ParseResumeRecord(text);
}

bool WriteResumeRecord(const std::filesystem::path& file, const ResumeRecord& record) {
  const std::string text = ResumeRecordText(record);
  if (text.empty()) return false;
  // A bare file name has an empty parent path, so "." stands for the current folder.
  DestinationWriter writer(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."));
  return writer.WriteWholeFile(file.filename(), text).ok();
}

}  // namespace launcher
