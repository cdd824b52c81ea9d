// trace-graph, the test driver, refuses what is not a graph it can trace:
// the oracle prints trace-graph command lines for people to edit and rerun.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "programs.h"

namespace {

struct BadArguments {
  const char* name;
  std::vector<std::string> args;  // after the program's name
};

// GoogleTest finds this overload by the argument's namespace and prints the case's name instead of
// the struct's raw bytes.
void PrintTo(const BadArguments& c, std::ostream* os) { *os << c.name; }

// Some limits are tried one step past the edge: 2147483648 is one above the largest 32-bit int,
// and with V at 3 the last valid endpoint is 2, so 3 is refused. After V, IncompleteTriple leaves
// two numbers and TripleAndALeftover four, neither a multiple of three.
const BadArguments kBadArguments[] = {
    {"None", {}},
    {"TextForV", {"x"}},
    {"TextForAWeight", {"3", "0", "1", "x"}},
    {"EmptyWeight", {"3", "0", "1", ""}},
    {"NumberWithTrailingText", {"3", "0", "1", "4x"}},
    {"FractionForV", {"2.5"}},
    {"WeightAboveInt", {"3", "0", "1", "99999999999"}},
    {"WeightBelowInt", {"3", "0", "1", "-2147483649"}},
    {"VAboveInt", {"2147483648"}},
    {"NoVertices", {"0"}},
    {"NegativeV", {"-1"}},
    {"EndpointPastV", {"3", "0", "5", "1"}},
    {"EndpointEqualToV", {"3", "3", "0", "1"}},
    {"NegativeEndpoint", {"3", "-1", "0", "1"}},
    {"IncompleteTriple", {"3", "0", "1"}},
    {"TripleAndALeftover", {"3", "0", "1", "4", "2"}},
};

class TraceGraphArguments : public testing::TestWithParam<BadArguments> {};

TEST_P(TraceGraphArguments, RefusedWithUsageAndStatus2) {
  std::vector<std::string> argv = {TRACE_GRAPH_EXE};
  argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
  const Finished run = runToEnd(argv, Input::Empty);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 2) << "ended by signal " << run.signal;
  EXPECT_EQ(run.out, "") << "a graph was traced";
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(run.err.rfind("usage: trace-graph V [u v w]...", 0), 0u) << run.err;
  // The first line break must be the last byte. On empty text both sides would be npos and agree;
  // the prefix check above catches that.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Refused, TraceGraphArguments, testing::ValuesIn(kBadArguments),
                         [](const testing::TestParamInfo<BadArguments>& info) {
                           return info.param.name;
                         });

}  // namespace
