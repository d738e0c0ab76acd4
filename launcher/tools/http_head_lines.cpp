#include "launcher/tools/http_head_lines.h"

#include <algorithm>
#include <cctype>

namespace launcher {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Digits only, and no more than a 64-bit count holds; 0 otherwise.
std::uint64_t Count(std::string_view text) {
  if (text.empty() || text.size() > 19) return 0;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

}  // namespace

bool HeadLines::Add(std::string_view line) {
  if (line.empty()) return true;
  if (line.substr(0, 5) == "HTTP/") {
    headers_.clear();
    const std::size_t space = line.find(' ');
    status_ = space == std::string_view::npos ? 0 : static_cast<unsigned long>(Count(line.substr(space + 1, 3)));
    return false;
  }
  const std::size_t colon = line.find(':');
  if (colon != std::string_view::npos) {
    headers_.emplace_back(std::string(Trimmed(line.substr(0, colon))), std::string(Trimmed(line.substr(colon + 1))));
  }
  return false;
}

bool HeadLines::AddBlock(std::string_view block) {
  bool ended = false;
  while (!block.empty()) {
    const std::size_t end = block.find('\n');
    std::string_view line = block.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ended = Add(line);
    block.remove_prefix(end == std::string_view::npos ? block.size() : end + 1);
  }
  return ended;
}

std::string HeadLines::Value(std::string_view name) const {
  for (const auto& [header, value] : headers_) {
    if (SameName(header, name)) return value;
  }
  return {};
}

HttpHead HeadLines::Head(const std::string& url) const {
  HttpHead head;
  head.status = status_;
  head.content_length = Count(Value("Content-Length"));
  head.etag = Value("ETag");
  head.last_modified = Value("Last-Modified");
  head.content_range = Value("Content-Range");
  head.final_url = url;
  return head;
}

std::string ResolvedLocation(const std::string& base, const std::string& location) {
  if (location.find("://") != std::string::npos) return location;
  const std::size_t scheme_end = base.find("://");
  if (scheme_end == std::string::npos) return location;
  if (location.rfind("//", 0) == 0) return base.substr(0, scheme_end + 1) + location;
  const std::size_t path_start = base.find('/', scheme_end + 3);
  const std::string origin = base.substr(0, path_start);
  if (location.rfind("/", 0) == 0) return origin + location;
  const std::string path = path_start == std::string::npos
                               ? "/"
                               : base.substr(path_start, base.find_first_of("?#", path_start) - path_start);
  return origin + path.substr(0, path.rfind('/') + 1) + location;
}

bool IsRedirectStatus(unsigned long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace launcher
