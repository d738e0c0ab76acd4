#include "launcher/tools/content_range.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

// Each answer that does not fit differs from one that does in one place only, and where the
// answer gives no Content-Length only the range itself can refuse it.
TEST(ContentRange, OnlyExactlyTheRestOfTheRecordedFileFits) {
  const struct {
    const char* range;
    std::uint64_t length;  // Content-Length; 0: not given
    std::uint64_t from;    // the bytes already there
    bool fits;
  } cases[] = {
      {"bytes 600-999/1000", 400, 600, true},
      {"bytes 600-999/1000", 0, 600, true},
      {"bytes 0-999/1000", 0, 0, true},
      {"bytes 600-999/1000", 399, 600, false},
      {"bytes 599-999/1000", 401, 600, false},
      {"bytes 599-999/1000", 0, 600, false},  // starts elsewhere: the bytes would land one off
      {"bytes 601-999/1000", 0, 600, false},
      {"bytes 599-999/1000", 0, 0, false},
      {"bytes 0-999/1000", 0, 600, false},  // the whole file as a partial answer
      {"bytes 600-998/1000", 399, 600, false},
      {"bytes 600-998/1000", 0, 600, false},
      {"bytes 600-999/1001", 0, 600, false},
      {"bytes 600-1000/1001", 401, 600, false},
      {"bytes 600-999/*", 400, 600, false},
      {"bytes */1000", 0, 600, false},
      {"600-999/1000", 400, 600, false},
      {"bytes 600-999/1000 ", 400, 600, false},
      {"", 0, 600, false},
  };
  for (const auto& c : cases) {
    HttpHead head;
    head.content_range = c.range;
    head.content_length = c.length;
    EXPECT_EQ(RangeIsTheRest(head, c.from, 1000), c.fits) << c.range << " / " << c.length << " from " << c.from;
  }
  HttpHead whole;
  whole.content_range = "bytes 0-999/1000";
  EXPECT_FALSE(RangeIsTheRest(whole, 1000, 1000));  // nothing left to ask for
  EXPECT_FALSE(RangeIsTheRest(whole, 0, 0));
}

}  // namespace
}  // namespace launcher
