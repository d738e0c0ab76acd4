/*
 * Goes over the text twice: first the whole of it as UTF-8, then as JSON with a recursive descent
 * parser in which Value calls Object and Array and they call Value again. The methods share the
 * cursor at_. A parsing method starts with it on the first character of its construct and leaves
 * it just past the construct on success. On failure it returns false, and the callers hand that up
 * to Run, which returns error_, empty if nothing was wrong.
 */
#include "testing/strict_json.h"

#include <cstdint>

namespace testing_support {
namespace {

// Written apart from the launcher's UTF-8 code on purpose: a checker that shared the writer's
// decoder would share its faults.
class Checker {
 public:
  // Only a view is kept, so the text must outlive the checker.
  explicit Checker(std::string_view text) : text_(text) {}

  std::string Run() {
    // This runs before the grammar so that String can later step through non-ASCII characters byte
    // by byte without checking them.
    if (!Utf8Error().empty()) return error_;
    SkipSpace();
    if (!Value()) return error_;
    SkipSpace();
    if (at_ != text_.size()) Fail("text after the value");
    return error_;
  }

 private:
  std::uint8_t Byte(std::size_t i) const { return static_cast<std::uint8_t>(text_[i]); }
  bool More() const { return at_ < text_.size(); }
  // The '\0' at the end matches no token, so callers can test the next character without a bounds
  // check. String asks More() first, to tell the end from a real NUL byte.
  char Peek() const { return More() ? text_[at_] : '\0'; }

  // The first error is kept. Returning false lets a caller report and give up in one statement.
  bool Fail(const char* what) {
    if (error_.empty()) error_ = std::string(what) + " at byte " + std::to_string(at_);
    return false;
  }

  // RFC 3629: shortest forms only, no surrogates, nothing past U+10FFFF.
  std::string Utf8Error() {
    for (std::size_t i = 0; i < text_.size();) {
      const std::uint8_t lead = Byte(i);
      std::size_t length = 1;
      std::uint8_t low = 0x80, high = 0xBF;  // bounds of the second byte
      if (lead < 0x80) {
        length = 1;
      } else if (lead >= 0xC2 && lead <= 0xDF) {
        // C0 and C1 are left out because they could only start overlong forms of ASCII characters;
        // they end in the last branch.
        length = 2;
      } else if (lead >= 0xE0 && lead <= 0xEF) {
        // After E0, a second byte below A0 would be an overlong form; after ED, one above 9F would
        // encode a surrogate.
        length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
      } else if (lead >= 0xF0 && lead <= 0xF4) {
        // F0 90 begins U+10000 and F4 8F begins the block that ends at U+10FFFF, which gives the
        // two bounds.
        length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
      } else {
        at_ = i;
        Fail("a byte that is not UTF-8");
        return error_;
      }
      for (std::size_t k = 1; k < length; ++k) {
        // The length test comes first, so a sequence cut off by the end of the text fails before
        // any byte past it is read.
        const bool bad =
            i + k >= text_.size() || Byte(i + k) < (k == 1 ? low : 0x80) || Byte(i + k) > (k == 1 ? high : 0xBF);
        if (bad) {
          // Points the message at the lead byte, not at the byte that failed.
          at_ = i;
          Fail("malformed UTF-8");
          return error_;
        }
      }
      i += length;
    }
    return error_;
  }

  void SkipSpace() {
    while (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r') ++at_;
  }

  bool Literal(std::string_view word) {
    // substr stops at the end of the text, so a cut-off word such as "tru" just compares unequal.
    if (text_.substr(at_, word.size()) != word) return Fail("an unknown word");
    at_ += word.size();
    return true;
  }

  bool Value() {
    switch (Peek()) {
      case '{':
        return Object();
      case '[':
        return Array();
      case '"':
        return String();
      case 't':
        return Literal("true");
      case 'f':
        return Literal("false");
      case 'n':
        return Literal("null");
      default:
        // Whatever starts no other value lands here, the end of the text included, and Number
        // reports it as "no value".
        return Number();
    }
  }

  bool Object() {
    ++at_;
    SkipSpace();
    // An empty object is accepted only here. After a comma the loop demands a name, so {"a":1,}
    // fails at byte 7.
    if (Peek() == '}') return ++at_, true;
    for (;;) {
      SkipSpace();
      if (Peek() != '"') return Fail("a member name that is not a string");
      if (!String()) return false;
      SkipSpace();
      if (Peek() != ':') return Fail("a missing colon");
      ++at_;
      SkipSpace();
      if (!Value()) return false;
      SkipSpace();
      if (Peek() == '}') return ++at_, true;
      if (Peek() != ',') return Fail("a missing comma or brace");
      ++at_;
    }
  }

  bool Array() {
    ++at_;
    SkipSpace();
    if (Peek() == ']') return ++at_, true;
    for (;;) {
      SkipSpace();
      // A closing bracket right after a comma reaches Number through this call, so [1,] fails with
      // "no value" at byte 3.
      if (!Value()) return false;
      SkipSpace();
      if (Peek() == ']') return ++at_, true;
      if (Peek() != ',') return Fail("a missing comma or bracket");
      ++at_;
    }
  }

  bool Digits() {
    const std::size_t start = at_;
    while (Peek() >= '0' && Peek() <= '9') ++at_;
    return at_ > start || Fail("a number without digits");
  }

  bool Number() {
    if (Peek() == '-') ++at_;
    // A leading zero ends the integer part: in "01" the 1 is left over, and Run reports text after
    // the value.
    if (Peek() == '0') {
      ++at_;
    } else if (Peek() < '1' || Peek() > '9') {
      return Fail("no value");
    } else if (!Digits()) {
      return false;
    }
    // The point is stepped over before digits are demanded, so "1." fails.
    if (Peek() == '.' && (++at_, !Digits())) return false;
    if (Peek() == 'e' || Peek() == 'E') {
      ++at_;
      if (Peek() == '+' || Peek() == '-') ++at_;
      if (!Digits()) return false;
    }
    return true;
  }

  // Four hex digits after "\u"; at_ is on the backslash.
  bool Unit(unsigned& unit) {
    if (text_.substr(at_, 2) != "\\u") return Fail("a high surrogate without its low one");
    at_ += 2;
    unit = 0;
    for (int k = 0; k < 4; ++k, ++at_) {
      const char c = Peek();
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) return Fail("a \\u escape without four hex digits");
      unit = unit * 16 + static_cast<unsigned>(digit);
    }
    return true;
  }

  bool Escape() {
    const char c = at_ + 1 < text_.size() ? text_[at_ + 1] : '\0';
    if (c != 'u') {
      // A backslash that ends the text gives '\0', which is not in this list, and so fails here
      // too.
      if (std::string_view("\"\\/bfnrt").find(c) == std::string_view::npos) return Fail("an unknown escape");
      at_ += 2;
      return true;
    }
    unsigned unit = 0;
    if (!Unit(unit)) return false;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return Fail("a low surrogate on its own");
    // Anything outside the surrogate range is complete. A high surrogate goes on to need a second
    // escape: D83D followed by DE00 passes.
    if (unit < 0xD800 || unit > 0xDBFF) return true;
    unsigned low = 0;
    if (!Unit(low)) return false;
    if (low < 0xDC00 || low > 0xDFFF) return Fail("a high surrogate without its low one");
    return true;
  }

  bool String() {
    ++at_;
    for (;;) {
      if (!More()) return Fail("an unterminated string");
      // Read as unsigned, since bytes from 0x80 up could be negative as char and pass for control
      // characters.
      const std::uint8_t c = Byte(at_);
      if (c == '"') return ++at_, true;
      if (c < 0x20) return Fail("a control character in a string");
      if (c == '\\') {
        if (!Escape()) return false;
      } else {
        ++at_;
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::string error_;
};

}  // namespace

std::string StrictJsonError(std::string_view text) { return Checker(text).Run(); }

}  // namespace testing_support
