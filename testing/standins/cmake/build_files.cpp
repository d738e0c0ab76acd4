#include "testing/standins/cmake/build_files.h"

#include "launcher/platform/utf8.h"
#include "testing/standins/common/text_file.h"

namespace standin {
namespace {

constexpr char kCacheName[] = "CMakeCache.txt";
constexpr char kNinjaName[] = "build.ninja";
constexpr char kHomeKey[] = "CMAKE_HOME_DIRECTORY:INTERNAL=";
constexpr char kSourceKey[] = "source ";

// The lines of `text` that start with `key`, without the key.
std::vector<std::string> LinesAfter(const std::string& text, const std::string& key) {
  std::vector<std::string> found;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a line feed still counts: it ends at the end of the text, and the next
    // start then lies past it.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (line.rfind(key, 0) == 0) found.push_back(line.substr(key.size()));
    start = end + 1;
  }
  return found;
}

}  // namespace

bool WriteCache(const std::filesystem::path& out, const std::filesystem::path& project,
                const std::vector<std::string>& defines) {
  std::string text = "# Written by the stand-in cmake of Orvane's tests.\n";
  text += kHomeKey + launcher::PathToUtf8(project) + "\n";
  // These lines must follow the project line, because ProjectOf takes the first line with its key.
  for (const std::string& define : defines) text += define + "\n";
  return WriteText(out / kCacheName, text);
}

std::filesystem::path ProjectOf(const std::filesystem::path& out) {
  const std::vector<std::string> home = LinesAfter(ReadText(out / kCacheName).value_or(""), kHomeKey);
  if (home.empty()) return {};
  return launcher::PathFromUtf8(home.front()).value_or(std::filesystem::path());
}

bool WriteBuildNinja(const std::filesystem::path& out, const std::vector<std::string>& sources) {
  std::string text = "# Written by the stand-in cmake of Orvane's tests: what the compile builds.\n";
  for (const std::string& source : sources) text += kSourceKey + source + "\n";
  return WriteText(out / kNinjaName, text);
}

std::optional<std::vector<std::string>> SourcesOf(const std::filesystem::path& out) {
  const std::optional<std::string> text = ReadText(out / kNinjaName);
  // No file and an empty list differ: Compile fails on the first but goes straight to the link on
  // the second.
  if (!text) return std::nullopt;
  return LinesAfter(*text, kSourceKey);
}

}  // namespace standin
