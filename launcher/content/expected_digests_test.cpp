/*
 * Checks that DigestMatches demands both the right form and equality.
 */
#include "launcher/content/expected_digests.h"

#include <gtest/gtest.h>

#include <string>

namespace launcher {
namespace {

// Several rows pair a string with itself, which plain equality would accept: empty, 65 characters,
// lowercase, and 64 letters G, which is no hexadecimal digit. The pair of digest and zeros is the
// reverse case, with both sides well formed but different.
TEST(DigestMatches, OnlyEqualWellFormedDigestsMatch) {
  const std::string zeros(64, '0');
  const std::string digest = "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855";
  struct Case {
    std::string actual;
    std::string expected;
    bool matches;
  } cases[] = {
      {digest, digest, true},
      {zeros, "", false},  // no digest configured: nothing is accepted
      {"", "", false},
      {zeros, zeros.substr(1), false},
      {digest + "0", digest + "0", false},
      {"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", digest, false},
      {"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
       "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", false},
      {digest, zeros, false},
      {std::string(64, 'G'), std::string(64, 'G'), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DigestMatches(c.actual, c.expected), c.matches) << "'" << c.actual << "' vs '" << c.expected << "'";
  }
}

}  // namespace
}  // namespace launcher
