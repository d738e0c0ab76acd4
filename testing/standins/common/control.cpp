/*
 * Turns the control text into a map of keys and values and answers lookups on it. Load picks the
 * file, reads it once and hands its bytes to the constructor, which splits them into lines and
 * pairs. Value does the map lookup, and PathValue and ListHas build on it, so a missing key reads
 * as an empty path or an empty list. WaitForGoFile uses none of that state and works on the path
 * it is given alone.
 */
#include "testing/standins/common/control.h"

#include <chrono>
#include <thread>

#include "launcher/platform/utf8.h"
#include "launcher/settings/folders.h"
#include "testing/standins/common/standin_platform.h"
#include "testing/standins/common/text_file.h"

namespace standin {
namespace {

// A carriage return is dropped only at the end, so lines ending in CRLF parse like the others. The
// result is a view into the caller's text.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

}  // namespace

Control Control::Load() {
  std::filesystem::path file = PathFromEnvironment(kControlVariable);
  if (file.empty()) file = launcher::RunningExecutablePath().parent_path() / kControlFileName;
  return Control(file, ReadText(file).value_or(std::string()));
}

Control::Control(std::filesystem::path file, std::string_view text) : file_(std::move(file)) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    // Without a further '\n' the text must become empty here: npos + 1 wraps to 0, and the same
    // line would be parsed forever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::size_t equals = line.find('=');
    if (line.empty() || line.front() == '#' || equals == std::string_view::npos) continue;
    // Only the first '=' splits, so "a = b=c" gives key "a" and value "b=c". A repeated key keeps
    // its last value.
    values_[std::string(Trimmed(line.substr(0, equals)))] = std::string(Trimmed(line.substr(equals + 1)));
  }
}

std::string Control::Value(std::string_view key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? std::string() : found->second;
}

std::filesystem::path Control::PathValue(std::string_view key) const {
  return launcher::PathFromUtf8(Value(key)).value_or(std::filesystem::path());
}

bool Control::ListHas(std::string_view key, std::string_view item) const {
  // This copy must outlive the loop, because the list and its pieces are views into it.
  const std::string value = Value(key);
  std::string_view list = value;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    if (Trimmed(list.substr(0, comma)) == item) return true;
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return false;
}

bool WaitForGoFile(const std::filesystem::path& go_file) {
  if (go_file.empty()) return true;
  std::filesystem::path waiting = go_file;
  waiting += kWaitingSuffix;
  // Written before the first check, so a go_file that is already there still gets its .waiting
  // file.
  WriteText(waiting, std::to_string(OwnProcessId()) + "\n");
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  std::error_code error;
  while (!std::filesystem::exists(go_file, error)) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

}  // namespace standin
