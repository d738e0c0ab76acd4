#include "launcher/tools/line_splitter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace launcher {
namespace {

struct SplitCase {
  const char* name;
  std::vector<std::string> pieces;  // as the reads return them
  std::vector<std::string> lines;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class LineSplitterTest : public testing::TestWithParam<SplitCase> {};

TEST_P(LineSplitterTest, DeliversEachLineOnceAndWhole) {
  const SplitCase& c = GetParam();
  std::vector<std::string> lines;
  const LogLineFn collect = [&](const std::string& line) { lines.push_back(line); };
  LineSplitter splitter;
  for (const std::string& piece : c.pieces) splitter.Feed(piece.data(), piece.size(), collect);
  splitter.Finish(collect);
  EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineSplitterTest,
    testing::Values(SplitCase{"MixedEnds", {"a\r\nb\n\nc"}, {"a", "b", "c"}},
                    SplitCase{"LineAcrossReads", {"hel", "lo\nwor", "ld\n"}, {"hello", "world"}},
                    SplitCase{"CrLfAcrossReads", {"a\r", "\nb\r", "\n"}, {"a", "b"}},
                    SplitCase{"LoneCr", {"progress 1\rprogress 2\r"}, {"progress 1", "progress 2"}},
                    SplitCase{"OnlyTerminators", {"\r\n\n\r", "\n"}, {}}, SplitCase{"NothingAtAll", {}, {}},
                    SplitCase{"RawBytesKept", {std::string("\xff\x00z\n", 4)}, {std::string("\xff\x00z", 3)}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace launcher
