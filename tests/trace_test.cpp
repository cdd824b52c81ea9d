// The trace, byte for byte: the built-in run, small graphs for each rule of
// the algorithm, stepping one byte at a time, at a terminal, and odd
// standard streams. Every expected text here was worked out by hand from
// the graph.
//
// That a run waits is proved by what it reads, not by how long it stays
// quiet: the test counts the bytes of its input that it has not read yet.
// Fed a byte at a time, it must read each one and show exactly one more
// step; fed at the end all the bytes it still needs and kSpare more, it
// must end with exactly kSpare of them unread: one byte per pause, the last
// pause included, however slow or fast it is.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "builtin_run.h"
#include "child_process.h"
#include "programs.h"
#include "test_helpers.h"

namespace {

using namespace std::chrono_literals;

constexpr std::size_t kSpare = 3;

const std::string kBuiltInText = joined(kBuiltInSteps) + kBuiltInTail;

std::size_t lengthOfFirst(const std::vector<std::string>& steps, std::size_t n) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < n; ++i) length += steps[i].size();
  return length;
}

// What the built-in run shows up to its n-th pause.
std::string firstSteps(std::size_t n) {
  return kBuiltInText.substr(0, lengthOfFirst(kBuiltInSteps, n));
}

void expectCleanRun(const Finished& run, const std::string& text, const std::string& err = "") {
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.out, text);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, err);
}

// Types `bytes` more, then kSpare more than the run needs; the run must end
// with the spare ones unread.
void expectRunEndsReadingExactly(ChildProcess& child, std::size_t bytes, const std::string& key,
                                 const std::string& text, const std::string& err = "") {
  std::string typed;
  for (std::size_t i = 0; i < bytes + kSpare; ++i) typed += key;
  child.send(typed);
  const Finished run = child.awaitEnd(10s);
  EXPECT_EQ(child.unreadInput(), kSpare) << "read other than one byte per pause";
  expectCleanRun(run, text, err);
}

// Feeds one byte at a time: each must be read and release exactly the next
// step. The program then waits at the last step for the last byte.
void expectOnePausePerStep(const std::vector<std::string>& argv,
                           const std::vector<std::string>& steps, const std::string& tail,
                           const std::string& err = "") {
  ChildProcess child(argv, Input::Pipe, Output::Pipe);
  const std::string all = joined(steps);
  for (std::size_t shown = 1; shown <= steps.size(); ++shown) {
    if (shown > 1) child.send("x");
    const std::string expected = all.substr(0, lengthOfFirst(steps, shown));
    ASSERT_EQ(child.readOutputUntil(expected.size()), expected)
        << "after " << shown - 1 << " bytes";
    ASSERT_TRUE(child.awaitInputRead()) << "showed step " << shown << " but left a byte unread";
  }
  expectRunEndsReadingExactly(child, steps.empty() ? 0 : 1, "x", all + tail, err);
}

// --- The built-in graph ---------------------------------------------------

struct InputCase {
  const char* name;
  Input input;
  const char* typed;
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class BuiltInRunWithInput : public testing::TestWithParam<InputCase> {};

TEST_P(BuiltInRunWithInput, WritesTheWholeTraceTreeAndTotal) {
  expectCleanRun(runToEnd({kPrimTrace}, GetParam().input, Output::Pipe, GetParam().typed),
                 kBuiltInText);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BuiltInRunWithInput,
    testing::Values(InputCase{"AtEnd", Input::Empty, ""}, InputCase{"Closed", Input::Closed, ""},
                    InputCase{"Unreadable", Input::Directory, ""},
                    InputCase{"RunsOutEarly", Input::Pipe, "ab\ncd\n"},
                    InputCase{"MoreThanNeeded", Input::Pipe,
                              "a line of text longer than the forty-one steps of the run\n"}),
    CaseName());

TEST(BuiltInRun, IntoARegularFile) {
  expectCleanRun(runToEnd({kPrimTrace}, Input::Empty, Output::File), kBuiltInText);
}

TEST(BuiltInRun, AsAFileFromVertex0) {
  for (const std::vector<std::string>& argv :
       {std::vector<std::string>{kPrimTraceFile, kExamples + "/builtin-graph.txt"},
        {kPrimTraceFile, "--start", "0", kExamples + "/builtin-graph.txt"}}) {
    expectCleanRun(runToEnd(argv, Input::Empty), kBuiltInText);
  }
}

TEST(BuiltInRun, ArgumentsChangeNothing) {
  for (const std::vector<std::string>& argv :
       {std::vector<std::string>{kPrimTrace, "--help"}, {kPrimTrace, "-", "7", ""}}) {
    expectCleanRun(runToEnd(argv, Input::Empty), kBuiltInText);
  }
}

TEST(BuiltInRun, PausesOncePerExaminedEntry) {
  ASSERT_EQ(kBuiltInSteps.size(), 41u);
  expectOnePausePerStep({kPrimTrace}, kBuiltInSteps, kBuiltInTail);
}

TEST(BuiltInRun, TypedLineReleasesOneStepPerCharacterWithItsLineBreak) {
  ChildProcess child({kPrimTrace}, Input::Pipe, Output::Pipe);
  child.send("abc\n");
  EXPECT_EQ(child.readOutputUntil(firstSteps(5).size()), firstSteps(5));
  EXPECT_TRUE(child.awaitInputRead());
  expectRunEndsReadingExactly(child, 41 - 4, "x", kBuiltInText);
}

// --- At a terminal ---------------------------------------------------------
// The terminal's line mode hands a line over only at Enter; the program's
// standard output stays a pipe, so the echo stays on the terminal.

constexpr char kEnter[] = "\r";  // what the key sends; the terminal makes it a line break

struct TypedLine {
  const char* name;
  const char* keys;  // typed before Enter
  std::size_t released;
};

void PrintTo(const TypedLine& c, std::ostream* os) { *os << c.name; }

class AtATerminal : public testing::TestWithParam<TypedLine> {};

TEST_P(AtATerminal, KeysReleaseNothingUntilEnterThenOneStepEach) {
  const TypedLine& line = GetParam();
  ChildProcess child({kPrimTrace}, Input::Terminal, Output::Pipe);
  ASSERT_EQ(child.readOutputUntil(firstSteps(1).size()), firstSteps(1)) << "before any key";
  if (*line.keys != '\0') {
    child.send(line.keys);
    // Line mode keeps keys from the program until Enter, so nothing it reads
    // can show it: only silence tells that no key went through. It would
    // fail for a program that took the terminal out of line mode.
    EXPECT_TRUE(child.outputStaysQuiet()) << "a key released a step before Enter";
  }
  child.send(kEnter);
  const std::string shown = firstSteps(1 + line.released);
  EXPECT_EQ(child.readOutputUntil(shown.size()), shown);
  EXPECT_TRUE(child.awaitInputRead());
  expectRunEndsReadingExactly(child, 41 - line.released, kEnter, kBuiltInText);
}

INSTANTIATE_TEST_SUITE_P(Lines, AtATerminal,
                         testing::Values(TypedLine{"EnterAlone", "", 1},
                                         TypedLine{"ThreeKeysThenEnter", "abc", 4}),
                         CaseName());

// After the end of input it reads nothing more: the Enters typed after the
// end-of-file key stay unread.
TEST(AtATerminal, EndOfFileKeyAtTheStartOfALineRunsStraightThrough) {
  for (const bool afterALine : {false, true}) {
    SCOPED_TRACE(afterALine ? "after one line" : "at the first step");
    ChildProcess child({kPrimTrace}, Input::Terminal, Output::Pipe);
    if (afterALine) {
      child.send(kEnter);
      ASSERT_EQ(child.readOutputUntil(firstSteps(2).size()), firstSteps(2));
    }
    child.send(std::string(1, child.endOfFileKey()) + std::string(kSpare, '\r'));
    expectCleanRun(child.awaitEnd(10s), kBuiltInText);  // the terminal stays open
    EXPECT_EQ(child.unreadInput(), kSpare);
  }
}

// prim-trace-file, stepped from a terminal, writes each step at its pause
// as prim-trace does: the first before any key, the next at Enter.
TEST(AtATerminal, TheFileProgramWritesEachStepAtItsPause) {
  ChildProcess child({kPrimTraceFile, kExamples + "/builtin-graph.txt"}, Input::Terminal,
                     Output::Pipe);
  ASSERT_EQ(child.readOutputUntil(firstSteps(1).size()), firstSteps(1)) << "before any key";
  EXPECT_TRUE(child.outputStaysQuiet());
  child.send(kEnter);
  EXPECT_EQ(child.readOutputUntil(firstSteps(2).size()), firstSteps(2));
}

// Being stopped and continued releases no step: the run still takes one
// Enter per step, and an Enter typed while it is stopped is kept for it.
TEST(AtATerminal, StoppedAndContinuedItGoesOnWaiting) {
  ChildProcess child({kPrimTrace}, Input::Terminal, Output::Pipe);
  ASSERT_EQ(child.readOutputUntil(firstSteps(1).size()), firstSteps(1));
  ASSERT_TRUE(child.stop());
  ASSERT_TRUE(child.resume());
  child.send(kEnter);
  EXPECT_EQ(child.readOutputUntil(firstSteps(2).size()), firstSteps(2));
  EXPECT_TRUE(child.awaitInputRead());

  ASSERT_TRUE(child.stop());
  child.send(kEnter);
  ASSERT_TRUE(child.resume());
  EXPECT_EQ(child.readOutputUntil(firstSteps(3).size()), firstSteps(3));
  EXPECT_TRUE(child.awaitInputRead());
  expectRunEndsReadingExactly(child, 41 - 2, kEnter, kBuiltInText);
}

// --- Small graphs, one rule each ------------------------------------------

struct GraphCase {
  const char* name;
  int V;
  std::vector<WeightedEdge> edges;
  std::vector<std::string> steps;      // one per examined adjacency entry
  std::string tail;                    // tree lines and total
  std::string err = {};                // on standard error, after the run
  std::vector<std::string> args = {};  // before the file
};

// Each step is one string of adjacent literals, a literal per trace line.
// clang-format off
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
const GraphCase kGraphCases[] = {
    {"SingleVertexWithoutEdges", 1, {}, {},
     "\nThe total weight of the spanning tree is 0"},

    {"SelfLoopIsTracedTwiceAndChangesNothing", 1, {{0, 0, 5}},
     {"\nu = 0, v = 0, weight=5" "\ninMST[0]=1, key[0]=0",
      "\nu = 0, v = 0, weight=5" "\ninMST[0]=1, key[0]=0"},
     "\nThe total weight of the spanning tree is 0"},

    // The loop's weight is below 1's key, but 1 is in the tree by then.
    {"SelfLoopAwayFromTheStart", 2, {{0, 1, 3}, {1, 1, 1}},
     {"\nu = 0, v = 1, weight=3" "\ninMST[1]=0, key[1]=1073741823" "\nUpdate: key[1]=3" "\nparent[1]=0",
      "\nu = 1, v = 0, weight=3" "\ninMST[0]=1, key[0]=0",
      "\nu = 1, v = 1, weight=1" "\ninMST[1]=1, key[1]=3",
      "\nu = 1, v = 1, weight=1" "\ninMST[1]=1, key[1]=3"},
     "0 - 1\n\nThe total weight of the spanning tree is 3"},

    // Both entries for 1 are queued; the stale (5, 1) re-traces 1's list.
    {"ParallelEdgesKeepTheirOrderAndTheLighterWins", 2, {{0, 1, 5}, {0, 1, 3}},
     {"\nu = 0, v = 1, weight=5" "\ninMST[1]=0, key[1]=1073741823" "\nUpdate: key[1]=5" "\nparent[1]=0",
      "\nu = 0, v = 1, weight=3" "\ninMST[1]=0, key[1]=5" "\nUpdate: key[1]=3" "\nparent[1]=0",
      "\nu = 1, v = 0, weight=5" "\ninMST[0]=1, key[0]=0",
      "\nu = 1, v = 0, weight=3" "\ninMST[0]=1, key[0]=0",
      "\nu = 1, v = 0, weight=5" "\ninMST[0]=1, key[0]=0",
      "\nu = 1, v = 0, weight=3" "\ninMST[0]=1, key[0]=0"},
     "0 - 1\n\nThe total weight of the spanning tree is 3"},

    // The second edge weighs as much as 1's key: no second queue entry, no re-scan.
    {"ParallelEdgesOfEqualWeightLowerOnce", 2, {{0, 1, 4}, {0, 1, 4}},
     {"\nu = 0, v = 1, weight=4" "\ninMST[1]=0, key[1]=1073741823" "\nUpdate: key[1]=4" "\nparent[1]=0",
      "\nu = 0, v = 1, weight=4" "\ninMST[1]=0, key[1]=4",
      "\nu = 1, v = 0, weight=4" "\ninMST[0]=1, key[0]=0",
      "\nu = 1, v = 0, weight=4" "\ninMST[0]=1, key[0]=0"},
     "0 - 1\n\nThe total weight of the spanning tree is 4"},

    {"ListsFollowTheOrderOfAddEdgeCalls", 3, {{0, 1, 4}, {1, 2, 8}},
     {"\nu = 0, v = 1, weight=4" "\ninMST[1]=0, key[1]=1073741823" "\nUpdate: key[1]=4" "\nparent[1]=0",
      "\nu = 1, v = 0, weight=4" "\ninMST[0]=1, key[0]=0",
      "\nu = 1, v = 2, weight=8" "\ninMST[2]=0, key[2]=1073741823" "\nUpdate: key[2]=8" "\nparent[2]=1",
      "\nu = 2, v = 1, weight=8" "\ninMST[1]=1, key[1]=4"},
     "0 - 1\n1 - 2\n\nThe total weight of the spanning tree is 12"},

    // 2 is queued before 1 with the same key, yet 1 leaves first; the
    // weight 5 from 1 to 2 equals 2's key and does not lower it.
    {"EqualKeysLeaveInVertexOrderAndAnEqualWeightDoesNotLower", 3, {{0, 2, 5}, {0, 1, 5}, {1, 2, 5}},
     {"\nu = 0, v = 2, weight=5" "\ninMST[2]=0, key[2]=1073741823" "\nUpdate: key[2]=5" "\nparent[2]=0",
      "\nu = 0, v = 1, weight=5" "\ninMST[1]=0, key[1]=1073741823" "\nUpdate: key[1]=5" "\nparent[1]=0",
      "\nu = 1, v = 0, weight=5" "\ninMST[0]=1, key[0]=0",
      "\nu = 1, v = 2, weight=5" "\ninMST[2]=0, key[2]=5",
      "\nu = 2, v = 0, weight=5" "\ninMST[0]=1, key[0]=0",
      "\nu = 2, v = 1, weight=5" "\ninMST[1]=1, key[1]=5"},
     "0 - 1\n0 - 2\n\nThe total weight of the spanning tree is 10"},

    {"ZeroAndNegativeWeightsJoinTheTree", 3, {{0, 1, 0}, {1, 2, -2}, {0, 2, -1}},
     {"\nu = 0, v = 1, weight=0" "\ninMST[1]=0, key[1]=1073741823" "\nUpdate: key[1]=0" "\nparent[1]=0",
      "\nu = 0, v = 2, weight=-1" "\ninMST[2]=0, key[2]=1073741823" "\nUpdate: key[2]=-1" "\nparent[2]=0",
      "\nu = 2, v = 1, weight=-2" "\ninMST[1]=0, key[1]=0" "\nUpdate: key[1]=-2" "\nparent[1]=2",
      "\nu = 2, v = 0, weight=-1" "\ninMST[0]=1, key[0]=0",
      "\nu = 1, v = 0, weight=0" "\ninMST[0]=1, key[0]=0",
      "\nu = 1, v = 2, weight=-2" "\ninMST[2]=1, key[2]=-1",
      "\nu = 1, v = 0, weight=0" "\ninMST[0]=1, key[0]=0",
      "\nu = 1, v = 2, weight=-2" "\ninMST[2]=1, key[2]=-1"},
     "2 - 1\n0 - 2\n\nThe total weight of the spanning tree is -3"},

    {"UnreachableVerticesAreNeverTraced", 4, {{0, 1, 2}, {2, 3, 1}},
     {"\nu = 0, v = 1, weight=2" "\ninMST[1]=0, key[1]=1073741823" "\nUpdate: key[1]=2" "\nparent[1]=0",
      "\nu = 1, v = 0, weight=2" "\ninMST[0]=1, key[0]=0"},
     "0 - 1\n-1 - 2\n-1 - 3\n\nThe total weight of the spanning tree is 2",
     "prim-trace-file: vertex 0 does not reach 2 of the 4 vertices (parent -1)\n"},

    {"TotalBeyond32Bits", 4, {{0, 1, 1073741822}, {1, 2, 1073741822}, {2, 3, 1073741822}},
     {"\nu = 0, v = 1, weight=1073741822" "\ninMST[1]=0, key[1]=1073741823" "\nUpdate: key[1]=1073741822" "\nparent[1]=0",
      "\nu = 1, v = 0, weight=1073741822" "\ninMST[0]=1, key[0]=0",
      "\nu = 1, v = 2, weight=1073741822" "\ninMST[2]=0, key[2]=1073741823" "\nUpdate: key[2]=1073741822" "\nparent[2]=1",
      "\nu = 2, v = 1, weight=1073741822" "\ninMST[1]=1, key[1]=1073741822",
      "\nu = 2, v = 3, weight=1073741822" "\ninMST[3]=0, key[3]=1073741823" "\nUpdate: key[3]=1073741822" "\nparent[3]=2",
      "\nu = 3, v = 2, weight=1073741822" "\ninMST[2]=1, key[2]=1073741822"},
     "0 - 1\n1 - 2\n2 - 3\n\nThe total weight of the spanning tree is 3221225466"},

    {"TotalBelow32Bits", 3, {{0, 1, -2147483647 - 1}, {1, 2, -1}},
     {"\nu = 0, v = 1, weight=-2147483648" "\ninMST[1]=0, key[1]=1073741823" "\nUpdate: key[1]=-2147483648" "\nparent[1]=0",
      "\nu = 1, v = 0, weight=-2147483648" "\ninMST[0]=1, key[0]=0",
      "\nu = 1, v = 2, weight=-1" "\ninMST[2]=0, key[2]=1073741823" "\nUpdate: key[2]=-1" "\nparent[2]=1",
      "\nu = 2, v = 1, weight=-1" "\ninMST[1]=1, key[1]=-2147483648"},
     "0 - 1\n1 - 2\n\nThe total weight of the spanning tree is -2147483649"},

    // From another start: the tree lines skip it, and name it as a parent.
    {"StartElsewhere", 3, {{0, 1, 4}, {1, 2, 8}},
     {"\nu = 2, v = 1, weight=8" "\ninMST[1]=0, key[1]=1073741823" "\nUpdate: key[1]=8" "\nparent[1]=2",
      "\nu = 1, v = 0, weight=4" "\ninMST[0]=0, key[0]=1073741823" "\nUpdate: key[0]=4" "\nparent[0]=1",
      "\nu = 1, v = 2, weight=8" "\ninMST[2]=1, key[2]=0",
      "\nu = 0, v = 1, weight=4" "\ninMST[1]=1, key[1]=8"},
     "1 - 0\n2 - 1\n\nThe total weight of the spanning tree is 12", "", {"--start", "2"}},

    // (5, 0) and (5, 1) tie: the lower vertex leaves first, from any start.
    {"StartElsewhereWithATie", 3, {{2, 0, 5}, {2, 1, 5}},
     {"\nu = 2, v = 0, weight=5" "\ninMST[0]=0, key[0]=1073741823" "\nUpdate: key[0]=5" "\nparent[0]=2",
      "\nu = 2, v = 1, weight=5" "\ninMST[1]=0, key[1]=1073741823" "\nUpdate: key[1]=5" "\nparent[1]=2",
      "\nu = 0, v = 2, weight=5" "\ninMST[2]=1, key[2]=0",
      "\nu = 1, v = 2, weight=5" "\ninMST[2]=1, key[2]=0"},
     "2 - 0\n2 - 1\n\nThe total weight of the spanning tree is 10", "", {"--start=2"}},

    // The start's piece is not vertex 0's: 0, 1 and 2 are never reached.
    {"StartInAnotherPiece", 5, {{0, 1, 3}, {1, 2, 1}, {3, 4, 2}},
     {"\nu = 4, v = 3, weight=2" "\ninMST[3]=0, key[3]=1073741823" "\nUpdate: key[3]=2" "\nparent[3]=4",
      "\nu = 3, v = 4, weight=2" "\ninMST[4]=1, key[4]=0"},
     "-1 - 0\n-1 - 1\n-1 - 2\n4 - 3\n\nThe total weight of the spanning tree is 2",
     "prim-trace-file: vertex 4 does not reach 3 of the 5 vertices (parent -1)\n", {"--start", "4"}},
};
// NOLINTEND(bugprone-suspicious-missing-comma)
// clang-format on

void PrintTo(const GraphCase& c, std::ostream* os) { *os << c.name; }

class SmallGraph : public testing::TestWithParam<GraphCase> {};

std::vector<std::string> commandOf(const GraphCase& c) {
  std::vector<std::string> argv = {kPrimTraceFile};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  argv.push_back(scratchFile(graphFileText(c.V, c.edges)));
  return argv;
}

TEST_P(SmallGraph, TraceTreeAndTotal) {
  const GraphCase& c = GetParam();
  expectCleanRun(runToEnd(commandOf(c), Input::Empty), joined(c.steps) + c.tail, c.err);
}

TEST_P(SmallGraph, PausesOncePerExaminedEntry) {
  const GraphCase& c = GetParam();
  expectOnePausePerStep(commandOf(c), c.steps, c.tail, c.err);
}

INSTANTIATE_TEST_SUITE_P(Rules, SmallGraph, testing::ValuesIn(kGraphCases), CaseName());

// --- Output that cannot be written ----------------------------------------

struct OutputCase {
  const char* name;
  std::vector<std::string> argv;
  Output output;
  std::string reason;  // the system's, at the end of the one line on standard error
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

void expectWriteFailure(const Finished& run, const std::string& reason) {
  EXPECT_FALSE(run.timedOut) << "waited for input although its output was lost";
  EXPECT_EQ(run.exitCode, 1) << "ended by signal " << run.signal;
  expectOneLine(run.err);
  EXPECT_NE(run.err.find(": cannot write standard output: " + reason + "\n"), std::string::npos)
      << run.err;
}

class UnwritableOutput : public testing::TestWithParam<OutputCase> {
 protected:
  void SetUp() override {
    if (GetParam().output == Output::Full && !hasDevFull()) GTEST_SKIP() << "no /dev/full here";
  }
};

// Input is held open, with bytes to read: a run that went on would read
// them, or wait for more.
TEST_P(UnwritableOutput, EndsAtTheFirstWriteWithStatus1AndTheReason) {
  ChildProcess child(GetParam().argv, Input::Pipe, GetParam().output);
  child.send(std::string(kSpare, 'x'));
  const Finished run = child.awaitEnd(10s);
  EXPECT_EQ(child.unreadInput(), kSpare) << "went on stepping although its output was lost";
  expectWriteFailure(run, GetParam().reason);
}

// With input at its end, prim-trace-file's steps wait in its buffer: the
// failure is found when the buffer is written.
TEST_P(UnwritableOutput, AtTheEndOfInputStatus1AndTheReason) {
  expectWriteFailure(runToEnd(GetParam().argv, Input::Empty, GetParam().output), GetParam().reason);
}

const std::string kBuiltInFile = kExamples + "/builtin-graph.txt";
const char kNoSpace[] = "No space left on device";
const char kNoDescriptor[] = "Bad file descriptor";

INSTANTIATE_TEST_SUITE_P(
    Outputs, UnwritableOutput,
    testing::Values(
        OutputCase{"Full", {kPrimTrace}, Output::Full, kNoSpace},
        OutputCase{"Closed", {kPrimTrace}, Output::Closed, kNoDescriptor},
        OutputCase{"FileProgramFull", {kPrimTraceFile, kBuiltInFile}, Output::Full, kNoSpace},
        OutputCase{
            "FileProgramClosed", {kPrimTraceFile, kBuiltInFile}, Output::Closed, kNoDescriptor},
        // No step, no pause: only the final flush can fail.
        OutputCase{"FullAtTheLastWriteOnly",
                   {kPrimTraceFile, scratchFile("1 0\n")},
                   Output::Full,
                   kNoSpace}),
    CaseName());

struct ReaderCase {
  const char* name;
  std::size_t stepsRead;  // before the reader goes
  Sigpipe sigpipe;
};

void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class ReaderGoes : public testing::TestWithParam<ReaderCase> {};

// The pipe's reader leaves after some steps, then one more character is
// typed: the next write ends the run, by SIGPIPE or, where that is ignored,
// with status 1 and a message. After the last step the next write is the
// final flush of the tree lines and the total.
TEST_P(ReaderGoes, RunEndsAtTheNextWrite) {
  const ReaderCase& c = GetParam();
  ChildProcess child({kPrimTrace}, Input::Pipe, Output::Pipe, c.sigpipe);
  child.send(std::string(c.stepsRead - 1, 'x'));
  ASSERT_EQ(child.readOutputUntil(firstSteps(c.stepsRead).size()), firstSteps(c.stepsRead));
  child.closeOutput();
  child.send("x");
  const Finished run = child.awaitEnd(10s);
  EXPECT_FALSE(run.timedOut);
  if (c.sigpipe == Sigpipe::Default) {
    EXPECT_EQ(run.signal, SIGPIPE);
  } else {
    expectWriteFailure(run, "Broken pipe");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ReaderGoes,
    testing::Values(ReaderCase{"MidRunSigpipeDefault", 2, Sigpipe::Default},
                    ReaderCase{"MidRunSigpipeIgnored", 2, Sigpipe::Ignored},
                    ReaderCase{"AtTheLastWriteSigpipeDefault", 41, Sigpipe::Default},
                    ReaderCase{"AtTheLastWriteSigpipeIgnored", 41, Sigpipe::Ignored}),
    CaseName());

// Once input has ended, the steps go out as the buffer fills, not at the
// end of the run: this run would write gigabytes (two vertices, 20000
// parallel edges of falling weights, each entry of vertex 1 walking all
// 20000 again), yet its first 256 KiB come at once.
TEST(AfterTheEndOfInput, StepsGoOutAsTheBufferFills) {
  std::vector<WeightedEdge> parallel;
  for (int w = 20000; w >= 1; --w) parallel.push_back({0, 1, w});
  ChildProcess child(traceFileCommand(2, parallel), Input::Empty, Output::Pipe);
  EXPECT_GE(child.readOutputUntil(std::size_t{256} * 1024, 20s).size(), 256u * 1024);
  child.signalChild(SIGKILL);
}

// As `prim-trace-file path.txt </dev/null | head -c 100`: far more output
// than a pipe and the program's buffer hold.
TEST(ReaderGoes, LongRunWithoutInputEndsPromptly) {
  std::vector<WeightedEdge> path;
  for (int v = 1; v < 5000; ++v) path.push_back({v - 1, v, v});
  for (const Sigpipe sigpipe : {Sigpipe::Default, Sigpipe::Ignored}) {
    ChildProcess child(traceFileCommand(5000, path), Input::Empty, Output::Pipe, sigpipe);
    ASSERT_GE(child.readOutputUntil(100).size(), 100u);
    child.closeOutput();
    const Finished run = child.awaitEnd(10s);
    if (sigpipe == Sigpipe::Default) {
      EXPECT_FALSE(run.timedOut);
      EXPECT_EQ(run.signal, SIGPIPE);
    } else {
      expectWriteFailure(run, "Broken pipe");
    }
  }
}

}  // namespace
