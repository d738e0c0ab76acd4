#include "launcher/report/profile_folder.h"

#include <cstring>
#include <vector>

#include "launcher/report/text_spellings.h"

namespace launcher {
namespace {

constexpr std::size_t kNone = std::string_view::npos;
// Every separator of a folder, once spelled out.
constexpr char32_t kSeparator = U'/';
// How many ends of a run of separators are tried, from its last one back.
constexpr std::size_t kLongestRunTried = 8;

bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool IsSeparatorByte(char c) { return c == '/' || c == '\\'; }

// Characters that end a path in running text: white space and control characters, quotes, the
// punctuation that follows a path in a sentence, a list or a URL, and what names cannot hold.
bool EndsPath(char32_t c) {
  return c < 0x21 || c == 0x7F || (c < 0x80 && std::strchr("\"',;)]}<>|?*:&#", static_cast<int>(c)) != nullptr);
}

// Where a path may start right after this byte, looking back from inside it.
bool StartsPathAfter(char c) {
  return EndsPath(static_cast<unsigned char>(c)) || c == '=' || c == '(' || c == '[' || c == '{';
}

// Finds one spelling of the folder in a text.
class FolderMatcher {
 public:
  FolderMatcher(std::string_view text, std::string_view folder, bool windows_paths)
      : text_(text), windows_(windows_paths) {
    for (std::size_t at = 0; at < folder.size();) {
      const Reading reading = LiteralAt(folder, at);
      folder_.push_back(IsSeparator(reading.value) ? kSeparator : Fold(reading.value));
      at = reading.end;
    }
    drive_ = windows_ && folder_.size() >= 2 && IsAsciiLetter(folder_[0]) && folder_[1] == U':';
  }

  // The stretch of the text from `at` that spells the folder, ending where a name ends; `start`
  // is before `at` when a path leading to it goes too (a Wine prefix's), never before `floor`.
  bool At(std::size_t at, std::size_t floor, std::size_t& start, std::size_t& end) const {
    if (!MayStartAt(at)) return false;
    start = at;
    end = From(at, 0);
    if (end != kNone && EndsName(end)) return true;
    if (!drive_) return false;
    // "\\host\C$\..." for "C:\...".
    end = UncDrive(at);
    if (end != kNone) end = From(end, 2);
    if (end != kNone && EndsName(end)) return true;
    // "...\drive_c\..." for "C:\...", with the prefix's path before it.
    if (at == floor || !IsSeparatorByte(text_[at - 1])) return false;
    end = Word(at, U"DRIVE_");
    if (end != kNone) end = Word(end, std::u32string(1, folder_[0]));
    if (end != kNone) end = From(end, 2);
    if (end == kNone || !EndsName(end)) return false;
    start = WinePrefixStart(at, floor);
    return true;
  }

 private:
  bool IsSeparator(char32_t c) const { return c == U'/' || (windows_ && c == U'\\'); }
  char32_t Fold(char32_t c) const {
    if (!windows_ || c >= kRawByte) return c;
    if (c < 0x80) return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;  // without asking the system
    return UpperCaseForNames(c);
  }

  // Whether a match may begin at `at` at all: most bytes of a log rule it out at once.
  bool MayStartAt(std::size_t at) const {
    const auto c = static_cast<unsigned char>(text_[at]);
    if (folder_[0] >= 0x80 || c == '%' || c == '\\' || c == '/' || Fold(c) == folder_[0]) return true;
    return drive_ && (c == 'd' || c == 'D');
  }

  int Readings(std::size_t at, Reading (&out)[kMaxReadings]) const { return ReadingsAt(text_, at, out); }

  // Past one separator at `at`, however spelled; kNone when there is none.
  std::size_t SeparatorAt(std::size_t at) const {
    Reading readings[kMaxReadings];
    std::size_t end = kNone;
    for (int i = 0, count = Readings(at, readings); i < count; ++i) {
      if (IsSeparator(readings[i].value) && (end == kNone || readings[i].end > end)) end = readings[i].end;
    }
    return end;
  }

  // Past one more separator (or a "." folder and its separator) after a separator at `at`.
  std::size_t MoreSeparator(std::size_t at) const {
    const std::size_t next = SeparatorAt(at);
    if (next != kNone || at >= text_.size() || text_[at] != '.') return next;
    return SeparatorAt(at + 1);
  }

  // Where the folder's atoms from `f` on, read from the text at `at`, end; kNone when they do not
  // fit. A character with two readings that fit tries both. A separator inside the folder matches
  // a run of them, longest first: the run's last backslash may begin "\u00FC" instead.
  std::size_t From(std::size_t at, std::size_t f) const {
    if (f == folder_.size()) return at;
    if (folder_[f] == kSeparator) {
      const std::size_t first = SeparatorAt(at);
      if (first == kNone) return kNone;
      if (f == 0) return From(first, 1);  // "file:///home/al": the folder starts at the last one
      std::vector<std::size_t> run{first};
      for (std::size_t next = MoreSeparator(first); next != kNone; next = MoreSeparator(next)) {
        if (run.size() == kLongestRunTried) run.erase(run.begin());
        run.push_back(next);
      }
      for (auto end = run.rbegin(); end != run.rend(); ++end) {
        const std::size_t matched = From(*end, f + 1);
        if (matched != kNone) return matched;
      }
      return kNone;
    }
    Reading readings[kMaxReadings];
    for (int i = 0, count = Readings(at, readings); i < count; ++i) {
      if (IsSeparator(readings[i].value) || Fold(readings[i].value) != folder_[f]) continue;
      const std::size_t end = From(readings[i].end, f + 1);
      if (end != kNone) return end;
    }
    return kNone;
  }

  // Past `word` (upper case) at `at`, its letters in any case and any spelling; kNone when it is
  // not there.
  std::size_t Word(std::size_t at, std::u32string_view word) const {
    for (const char32_t letter : word) {
      Reading readings[kMaxReadings];
      std::size_t next = kNone;
      for (int i = 0, count = Readings(at, readings); i < count && next == kNone; ++i) {
        if (Fold(readings[i].value) == letter || readings[i].value == letter) next = readings[i].end;
      }
      if (next == kNone) return kNone;
      at = next;
    }
    return at;
  }

  // Past "\\host\C$" (or "\\?\UNC\host\C$") at `at` for the folder's drive C:; kNone otherwise.
  std::size_t UncDrive(std::size_t at) const {
    std::size_t p = SeparatorAt(at);
    if (p != kNone) p = SeparatorAt(p);
    if (p == kNone) return kNone;
    for (const char32_t* device : {U"?", U"."}) {
      std::size_t unc = Word(p, device);
      if (unc != kNone) unc = SeparatorAt(unc);
      if (unc != kNone) unc = Word(unc, U"UNC");
      if (unc != kNone) unc = SeparatorAt(unc);
      if (unc != kNone) p = unc;
    }
    std::size_t host_end = p;
    while (host_end < text_.size()) {
      const Reading reading = LiteralAt(text_, host_end);
      if (IsSeparator(reading.value) || EndsPath(reading.value)) break;
      host_end = reading.end;
    }
    if (host_end == p) return kNone;
    std::size_t share = SeparatorAt(host_end);
    if (share != kNone) share = Word(share, std::u32string(1, folder_[0]));
    return share == kNone ? kNone : Word(share, U"$");
  }

  // The folder's last name ends at `at`: the text ends, a separator or a character that ends a
  // path follows, or dots and then one of those (a sentence's full stop; Windows drops a name's
  // trailing dots anyway).
  bool EndsName(std::size_t at) const {
    const auto ends = [this](std::size_t p, bool separator_too) {
      Reading readings[kMaxReadings];
      const int count = Readings(p, readings);
      for (int i = 0; i < count; ++i) {
        const char32_t c = readings[i].value;
        // A backslash ends a POSIX name too: "\"" of JSON, say.
        if (EndsPath(c) || c == U'\\' || (separator_too && IsSeparator(c))) return true;
      }
      return count == 0;
    };
    if (ends(at, true)) return true;
    std::size_t after_dots = at;
    while (after_dots < text_.size() && text_[after_dots] == '.') ++after_dots;
    return after_dots > at && ends(after_dots, false);
  }

  // Where the path that leads to a Wine prefix's "drive_c" at `at` starts: its drive
  // ("Z:\home\al\.wine\"), or its first separator ("/home/al/.wine/"), or across spaces back to
  // a drive on the same line ("Z:\home\al\My Games\prefix\"); `at` itself when none is found.
  std::size_t WinePrefixStart(std::size_t at, std::size_t floor) const {
    const auto is_drive = [this, floor](std::size_t p) {  // "X:" and a separator at p
      return p >= floor && p + 2 < text_.size() && IsAsciiLetter(static_cast<unsigned char>(text_[p])) &&
             text_[p + 1] == ':' && IsSeparatorByte(text_[p + 2]);
    };
    std::size_t p = at;
    while (p > floor && !StartsPathAfter(text_[p - 1])) --p;
    if (p >= floor + 2 && is_drive(p - 2)) return p - 2;
    if (IsSeparatorByte(text_[p])) return p;
    for (std::size_t q = p; q >= floor + 1; --q) {
      const auto c = static_cast<unsigned char>(text_[q - 1]);
      if (c < 0x20 || c == '"' || c == '\'' || c == '=') break;
      if (q >= floor + 2 && is_drive(q - 2)) return q - 2;
    }
    return at;
  }

  std::string_view text_;
  bool windows_;
  bool drive_ = false;
  std::u32string folder_;  // separators as kSeparator, letters folded
};

}  // namespace

std::string HideProfileFolder(std::string_view text, const ProfileFolderRule& rule) {
  std::vector<FolderMatcher> matchers;
  for (const std::string& folder : rule.folders) {
    if (!folder.empty()) matchers.emplace_back(text, folder, rule.windows_paths);
  }
  if (matchers.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t floor = 0;  // the end of the last replacement: text before it is no longer in `out` as it was
  for (std::size_t i = 0; i < text.size();) {
    std::size_t start = kNone, end = kNone;
    for (const FolderMatcher& matcher : matchers) {
      std::size_t from = 0, to = 0;
      if (matcher.At(i, floor, from, to) && (end == kNone || to > end)) {
        start = from;
        end = to;
      }
    }
    if (end == kNone) {
      out += text[i++];
      continue;
    }
    out.resize(out.size() - (i - start));  // the prefix's path, copied as it stood
    out += kProfilePlaceholder;
    i = floor = end;
  }
  return out;
}

}  // namespace launcher
