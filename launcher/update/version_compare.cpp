/*
 * Turns version texts into lists of numbers and compares those, so that 1.10 ranks above 1.9.
 * Unreadable text ends the parsing without an error.
 */
#include "launcher/update/version_compare.h"

#include <algorithm>

namespace launcher {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool HasDigit(std::string_view text) { return std::any_of(text.begin(), text.end(), IsDigit); }

}  // namespace

std::vector<std::uint64_t> ParseVersion(std::string_view text) {
  std::vector<std::uint64_t> parts;
  std::size_t i = 0;
  while (i < text.size() && !IsDigit(text[i])) ++i;
  while (i < text.size() && IsDigit(text[i])) {
    std::uint64_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
    parts.push_back(value);
    // A dot continues the version only with a digit right behind it: "1..2" gives 1, and "1.2-rc1"
    // gives 1, 2.
    if (i + 1 < text.size() && text[i] == '.' && IsDigit(text[i + 1])) {
      ++i;
    } else {
      break;
    }
  }
  while (!parts.empty() && parts.back() == 0) parts.pop_back();
  return parts;
}

int CompareVersions(std::string_view a, std::string_view b) {
  const bool a_digits = HasDigit(a);
  const bool b_digits = HasDigit(b);
  // Decided before parsing, because "0.0" and "beta" both parse to an empty list and would compare
  // as equal.
  if (a_digits != b_digits) return a_digits ? 1 : -1;
  const std::vector<std::uint64_t> pa = ParseVersion(a);
  const std::vector<std::uint64_t> pb = ParseVersion(b);
  for (std::size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
    const std::uint64_t x = i < pa.size() ? pa[i] : 0;
    const std::uint64_t y = i < pb.size() ? pb[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace launcher
