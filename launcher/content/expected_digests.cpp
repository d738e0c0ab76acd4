/*
 * Holds the digests fixed at build time and the strict comparison used on them.
 */
#include "launcher/content/expected_digests.h"

// Set for this file alone from the CMake cache (ORVANE_XEX_SHA256, ORVANE_TU2_SHA256).
#ifndef ORVANE_XEX_SHA256
#define ORVANE_XEX_SHA256 ""
#endif
#ifndef ORVANE_TU2_SHA256
#define ORVANE_TU2_SHA256 ""
#endif

namespace launcher {
namespace {

// Lowercase digits are refused, so both sides of a comparison must be written in uppercase.
bool IsDigestText(std::string_view text) {
  if (text.size() != 64) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

}  // namespace

std::string_view BuiltInExecutableSha256() { return ORVANE_XEX_SHA256; }

std::string_view BuiltInTitleUpdateSha256() { return ORVANE_TU2_SHA256; }

// The form is checked as well as equality, because two empty strings are equal too.
bool DigestMatches(std::string_view actual, std::string_view expected) {
  return IsDigestText(expected) && IsDigestText(actual) && actual == expected;
}

}  // namespace launcher
