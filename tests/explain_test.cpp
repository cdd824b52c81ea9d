// prim-trace-file --explain, the key hint at a terminal and the line break
// that ends a run at one. The built-in run's 41 sentences were worked out
// by hand from the README's walk table and the rules of a step's sentence
// (look/words.cpp); the terminals are pseudo-terminals (openpty), with
// echo and output processing off so that they hold exactly the bytes
// written to them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "builtin_run.h"
#include "child_process.h"
#include "programs.h"
#include "test_helpers.h"
#include "write/explained_trace.h"

namespace {

using namespace std::chrono_literals;

const std::string kBuiltInGraph = kExamples + "/builtin-graph.txt";
// What the built-in run writes without --explain when its output is not a terminal, which would
// get one more line break.
const std::string kPlainText = joined(kBuiltInSteps) + kBuiltInTail;
const std::string kInfinity = "\xE2\x88\x9E";
// Each \xC2\xB7 is one middle dot in two bytes. size() counts bytes, which is what terminalUntil()
// waits for.
const std::string kHint =
    "Enter: next step \xC2\xB7 Ctrl-D: the rest at once \xC2\xB7 Ctrl-C: stop\n";
// The 13 entries less the 4 stale ones are the nine vertices that joined. Twelve of the 41
// sentences below lower a key.
const std::string kBuiltInSummary =
    "In all, 13 entries left the queue (4 stale), 12 keys were lowered, and the run took 41 "
    "steps.";

// Each step's sentence, in step order; ∞ is written as kInfinity. A
// sentence is two or three literals in a row.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
const std::vector<std::string> kBuiltInSentences = {
    // Row 1: (0, 0), the start, joins; its two edges lower keys from none yet.
    "(0, 0) leaves the queue, and 0 joins the tree with weight 0; the edge to 1, of weight 4, "
    "lowers 1's key from \xE2\x88\x9E to 4: 1 now hangs from 0.",
    "0's list is walked, since (0, 0) left the queue; the edge to 7, of weight 8, lowers 7's key "
    "from \xE2\x88\x9E to 8: 7 now hangs from 0.",
    // Row 2: (4, 1).
    "(4, 1) leaves the queue, and 1 joins the tree with weight 4; the edge to 0, of weight 4, "
    "changes nothing: 0 is in the tree.",
    "1's list is walked, since (4, 1) left the queue; the edge to 2, of weight 8, lowers 2's key "
    "from \xE2\x88\x9E to 8: 2 now hangs from 1.",
    "1's list is walked, since (4, 1) left the queue; the edge to 7, of weight 11, changes "
    "nothing: it is not lighter than 7's key, 8.",
    // Row 3: (8, 2).
    "(8, 2) leaves the queue, and 2 joins the tree with weight 8; the edge to 1, of weight 8, "
    "changes nothing: 1 is in the tree.",
    "2's list is walked, since (8, 2) left the queue; the edge to 3, of weight 7, lowers 3's key "
    "from \xE2\x88\x9E to 7: 3 now hangs from 2.",
    "2's list is walked, since (8, 2) left the queue; the edge to 8, of weight 2, lowers 8's key "
    "from \xE2\x88\x9E to 2: 8 now hangs from 2.",
    "2's list is walked, since (8, 2) left the queue; the edge to 5, of weight 4, lowers 5's key "
    "from \xE2\x88\x9E to 4: 5 now hangs from 2.",
    // Row 4: (2, 8); 7's key falls a second time.
    "(2, 8) leaves the queue, and 8 joins the tree with weight 2; the edge to 2, of weight 2, "
    "changes nothing: 2 is in the tree.",
    "8's list is walked, since (2, 8) left the queue; the edge to 6, of weight 6, lowers 6's key "
    "from \xE2\x88\x9E to 6: 6 now hangs from 8.",
    "8's list is walked, since (2, 8) left the queue; the edge to 7, of weight 7, lowers 7's key "
    "from 8 to 7: 7 now hangs from 8.",
    // Row 5: (4, 5).
    "(4, 5) leaves the queue, and 5 joins the tree with weight 4; the edge to 2, of weight 4, "
    "changes nothing: 2 is in the tree.",
    "5's list is walked, since (4, 5) left the queue; the edge to 3, of weight 14, changes "
    "nothing: it is not lighter than 3's key, 7.",
    "5's list is walked, since (4, 5) left the queue; the edge to 4, of weight 10, lowers 4's key "
    "from \xE2\x88\x9E to 10: 4 now hangs from 5.",
    "5's list is walked, since (4, 5) left the queue; the edge to 6, of weight 2, lowers 6's key "
    "from 6 to 2: 6 now hangs from 5.",
    // Row 6: (2, 6).
    "(2, 6) leaves the queue, and 6 joins the tree with weight 2; the edge to 5, of weight 2, "
    "changes nothing: 5 is in the tree.",
    "6's list is walked, since (2, 6) left the queue; the edge to 7, of weight 1, lowers 7's key "
    "from 7 to 1: 7 now hangs from 6.",
    "6's list is walked, since (2, 6) left the queue; the edge to 8, of weight 6, changes "
    "nothing: 8 is in the tree.",
    // Row 7: (1, 7); every neighbour of 7 is in the tree.
    "(1, 7) leaves the queue, and 7 joins the tree with weight 1; the edge to 0, of weight 8, "
    "changes nothing: 0 is in the tree.",
    "7's list is walked, since (1, 7) left the queue; the edge to 1, of weight 11, changes "
    "nothing: 1 is in the tree.",
    "7's list is walked, since (1, 7) left the queue; the edge to 6, of weight 1, changes "
    "nothing: 6 is in the tree.",
    "7's list is walked, since (1, 7) left the queue; the edge to 8, of weight 7, changes "
    "nothing: 8 is in the tree.",
    // Row 8: (6, 6) is stale.
    "(6, 6) leaves the queue, but 6 is in the tree already: the entry is stale, and 6's list is "
    "walked again; the edge to 5, of weight 2, changes nothing: 5 is in the tree.",
    "6's list is walked again, for the stale entry (6, 6); the edge to 7, of weight 1, changes "
    "nothing: 7 is in the tree.",
    "6's list is walked again, for the stale entry (6, 6); the edge to 8, of weight 6, changes "
    "nothing: 8 is in the tree.",
    // Row 9: the tie of (7, 3) and (7, 7) goes to the lower vertex, 3.
    "(7, 3) leaves the queue, and 3 joins the tree with weight 7; the edge to 2, of weight 7, "
    "changes nothing: 2 is in the tree.",
    "3's list is walked, since (7, 3) left the queue; the edge to 4, of weight 9, lowers 4's key "
    "from 10 to 9: 4 now hangs from 3.",
    "3's list is walked, since (7, 3) left the queue; the edge to 5, of weight 14, changes "
    "nothing: 5 is in the tree.",
    // Row 10: (7, 7) is stale.
    "(7, 7) leaves the queue, but 7 is in the tree already: the entry is stale, and 7's list is "
    "walked again; the edge to 0, of weight 8, changes nothing: 0 is in the tree.",
    "7's list is walked again, for the stale entry (7, 7); the edge to 1, of weight 11, changes "
    "nothing: 1 is in the tree.",
    "7's list is walked again, for the stale entry (7, 7); the edge to 6, of weight 1, changes "
    "nothing: 6 is in the tree.",
    "7's list is walked again, for the stale entry (7, 7); the edge to 8, of weight 7, changes "
    "nothing: 8 is in the tree.",
    // Row 11: (8, 7) is stale.
    "(8, 7) leaves the queue, but 7 is in the tree already: the entry is stale, and 7's list is "
    "walked again; the edge to 0, of weight 8, changes nothing: 0 is in the tree.",
    "7's list is walked again, for the stale entry (8, 7); the edge to 1, of weight 11, changes "
    "nothing: 1 is in the tree.",
    "7's list is walked again, for the stale entry (8, 7); the edge to 6, of weight 1, changes "
    "nothing: 6 is in the tree.",
    "7's list is walked again, for the stale entry (8, 7); the edge to 8, of weight 7, changes "
    "nothing: 8 is in the tree.",
    // Row 12: (9, 4).
    "(9, 4) leaves the queue, and 4 joins the tree with weight 9; the edge to 3, of weight 9, "
    "changes nothing: 3 is in the tree.",
    "4's list is walked, since (9, 4) left the queue; the edge to 5, of weight 10, changes "
    "nothing: 5 is in the tree.",
    // Row 13: (10, 4) is stale, and the last.
    "(10, 4) leaves the queue, but 4 is in the tree already: the entry is stale, and 4's list is "
    "walked again; the edge to 3, of weight 9, changes nothing: 3 is in the tree.",
    "4's list is walked again, for the stale entry (10, 4); the edge to 5, of weight 10, changes "
    "nothing: 5 is in the tree.",
};
// NOLINTEND(bugprone-suspicious-missing-comma)

std::string withInfinityAs(std::string text, const std::string& infinity) {
  for (std::size_t at = 0; (at = text.find(kInfinity, at)) != std::string::npos;) {
    text.replace(at, kInfinity.size(), infinity);
    // Steps past the replacement. Where `infinity` is the sign itself, a search from the same
    // place would find it again and never end.
    at += infinity.size();
  }
  return text;
}

// The built-in run with --explain: each step's sentence line, then its
// trace lines; the tree and total; the summary line.
// `beforeTree`: what comes between the last step's last line and the first tree line.
std::string explainedBuiltInRun(const std::string& infinity, const std::string& beforeTree = "") {
  std::string text;
  for (std::size_t i = 0; i < kBuiltInSteps.size(); ++i) {
    text += "\n# " + withInfinityAs(kBuiltInSentences.at(i), infinity) + kBuiltInSteps[i];
  }
  return text + beforeTree + kBuiltInTail + "\n# " + kBuiltInSummary;
}

// The text without its "# " lines, as grep -v '^# ' leaves it (but for
// the line break grep adds at the end).
std::string withoutWords(const std::string& text) {
  // For example, "\n# a\nu = 1\n# s" splits into "\n", "# a\n", "u = 1\n" and "# s". The first and
  // third are kept, and then the line break that led into "# s" is dropped, which leaves "\nu =
  // 1".
  std::string kept;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A line includes its line break; the last may have none and then runs to the end of the text.
    // `end` is thus past `start` in each round, and the loop ends.
    end = end == std::string::npos ? text.size() : end + 1;
    if (text.compare(start, 2, "# ") != 0) kept.append(text, start, end - start);
    start = end;
  }
  // Applies when the text ended in words with no line break after them. Text that ended in a line
  // break keeps it.
  if (kept.size() < text.size() && !kept.empty() && kept.back() == '\n' && text.back() != '\n') {
    kept.pop_back();  // the last line was words: the line break before it was theirs
  }
  return kept;
}

// Sets LC_ALL for the children started while it lives.
class LocaleForChildren {
 public:
  // LC_ALL overrides LANG and the other LC_ variables, so the machine's own settings do not
  // matter. The test's own process keeps its locale, which changes only through setlocale().
  // Construct this before the child starts, since a child gets its environment then.
  explicit LocaleForChildren(const char* locale) {
    // A copy is kept because setenv() may invalidate what getenv() returned. No value means that
    // LC_ALL was not set, which differs from set but empty.
    if (const char* was = std::getenv("LC_ALL")) before_ = was;
    setenv("LC_ALL", locale, 1);
  }
  ~LocaleForChildren() {
    if (before_) {
      setenv("LC_ALL", before_->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }
  // A copy would restore the variable a second time, perhaps after a later change.
  LocaleForChildren(const LocaleForChildren&) = delete;
  LocaleForChildren& operator=(const LocaleForChildren&) = delete;

 private:
  std::optional<std::string> before_;
};

struct LocaleCase {
  const char* name;
  const char* locale;
  const char* infinity;
};

// GoogleTest finds this overload through the parameter's namespace; without it a failure would
// show the struct's raw bytes.
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

// The parameterised tests run as Locales/BuiltInExplained, so the plain TEST further down can use
// the same suite name without this fixture.
class BuiltInExplained : public testing::TestWithParam<LocaleCase> {};

TEST_P(BuiltInExplained, SaysEveryStepBeforeItsLinesAndSumsUpAfterTheTotal) {
  // explainedBuiltInRun() goes by the steps, so a surplus sentence would go unnoticed without
  // this.
  ASSERT_EQ(kBuiltInSentences.size(), kBuiltInSteps.size());
  const LocaleForChildren locale(GetParam().locale);
  // /dev/null is at its end at once, so the run goes through without a key press.
  const Finished run = runToEnd({kPrimTraceFile, "--explain", kBuiltInGraph}, Input::Empty);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, explainedBuiltInRun(GetParam().infinity));
}

// "C" and "POSIX" name the same locale, and both get the word, as the sign is not ASCII.
INSTANTIATE_TEST_SUITE_P(Locales, BuiltInExplained,
                         testing::Values(LocaleCase{"Utf8", "C.UTF-8", "\xE2\x88\x9E"},
                                         LocaleCase{"Ascii", "C", "inf"},
                                         LocaleCase{"Posix", "POSIX", "inf"}),
                         CaseName());

// LC_ALL is left as it is, since the summary has no infinity in it that a locale could spell
// differently.
TEST(BuiltInExplained, SummaryCountsEntriesStaleOnesKeysAndSteps) {
  const Finished run = runToEnd({kPrimTraceFile, "--explain", kBuiltInGraph}, Input::Empty);
  // The summary ends the output without a line break. Were there one, `last` would point at it and
  // the comparison would fail.
  const std::size_t last = run.out.rfind('\n');
  ASSERT_NE(last, std::string::npos);
  EXPECT_EQ(run.out.substr(last), "\n# " + kBuiltInSummary);
  for (const char* count : {"13 entries", "(4 stale)", "12 keys", "41 steps"}) {
    EXPECT_NE(run.out.find(count, last), std::string::npos) << count;
  }
}

// Runs that the words must leave alone: without its "# " lines, the run
// with --explain is the run without it, byte for byte.
struct PlainCase {
  const char* name;
  std::vector<std::string> options;
  const char* file;
  Input input;
  std::string typed;       // with Input::Pipe, then its end
  std::string firstWords;  // the first sentence, worked out by hand
  // 0 where the number is not worked out here; the test then checks it against the plain run's
  // steps alone.
  std::size_t sentences;   // one per step and the summary
};

// All of these run with LC_ALL=C, hence "inf" in the sentences. The last one types "abc", an empty
// line and then the end of input; its 42 is 41 steps and the summary.
const PlainCase kPlainCases[] = {
    {"FromVertex4",
     {"--start", "4"},
     "builtin-graph.txt",
     Input::Empty,
     "",
     "(0, 4) leaves the queue, and 4 joins the tree with weight 0; the edge to 3, of weight 9, "
     "lowers 3's key from inf to 9: 3 now hangs from 4.",
     0},
    {"NamesFromE",
     {"--start", "e"},
     "builtin-graph-letters.txt",
     Input::Empty,
     "",
     "(0, e) leaves the queue, and e joins the tree with weight 0; the edge to d, of weight 9, "
     "lowers d's key from inf to 9: d now hangs from e.",
     0},
    {"StepsTypedThenEndOfInput",
     {},
     "builtin-graph.txt",
     Input::Pipe,
     "abc\n\n",
     "(0, 0) leaves the queue, and 0 joins the tree with weight 0; the edge to 1, of weight 4, "
     "lowers 1's key from inf to 4: 1 now hangs from 0.",
     42},
};

void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.name; }

class ExplainedLikePlain : public testing::TestWithParam<PlainCase> {};

TEST_P(ExplainedLikePlain, WithoutItsWordsIsThePlainRun) {
  const PlainCase& c = GetParam();
  const LocaleForChildren locale("C");
  std::vector<std::string> plainArgs = {kPrimTraceFile};
  plainArgs.insert(plainArgs.end(), c.options.begin(), c.options.end());
  plainArgs.push_back(kExamples + "/" + c.file);
  std::vector<std::string> explainArgs = plainArgs;
  // Placed right after the program, before the other options, so the two command lines differ in
  // this argument alone. The first case becomes --explain --start 4 and then the file.
  explainArgs.insert(explainArgs.begin() + 1, "--explain");
  const Finished plain = runToEnd(plainArgs, c.input, Output::Pipe, c.typed);
  const Finished explained = runToEnd(explainArgs, c.input, Output::Pipe, c.typed);
  ASSERT_EQ(plain.exitCode, 0);
  EXPECT_EQ(explained.exitCode, 0);
  EXPECT_EQ(explained.err, plain.err);
  EXPECT_EQ(withoutWords(explained.out), plain.out);
  EXPECT_EQ(explained.out.rfind("\n# ", 0), 0u) << "the first line is not words";
  // Position 3 is just past "\n# ".
  EXPECT_EQ(explained.out.substr(3, c.firstWords.size()), c.firstWords);
  std::size_t words = 0;
  std::size_t steps = 0;
  // Each search starts one byte after the last match, so a match is counted once; npos ends the
  // loop.
  for (std::size_t at = 0; (at = explained.out.find("\n# ", at)) != std::string::npos; ++at) {
    ++words;
  }
  // Steps are counted in the plain run, so that the explained output is not measured against
  // itself.
  for (std::size_t at = 0; (at = plain.out.find("\nu = ", at)) != std::string::npos; ++at) {
    ++steps;
  }
  EXPECT_EQ(words, steps + 1) << "a sentence per step, and the summary";
  if (c.sentences != 0) {
    EXPECT_EQ(words, c.sentences);
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, ExplainedLikePlain, testing::ValuesIn(kPlainCases), CaseName());

// Decimal weights, which the trace writes with the file's places, in
// process: a triangle 0-1 0.50, 1-2 1.25, 0-2 4.00, from 0, at the end of
// input. The output goes to a string instead of the terminal.
TEST(ExplainedDecimals, SaysWeightsWithTheirPlaces) {
  const auto billionths = [](std::int64_t units, std::int64_t parts) {
    return units * DecimalWeights::kUnit + parts;
  };
  using DecimalGraph = Graph<DecimalWeights>;
  const DecimalGraph g(3,
                       {{0, 1, billionths(0, 500'000'000)},
                        {1, 2, billionths(1, 250'000'000)},
                        {0, 2, billionths(4, 0)}},
                       DecimalGraph::EdgeNumbers::Keep);
  std::ostringstream out;
  std::istringstream in;  // at its end from the start
  std::streambuf* const stdoutBuffer = std::cout.rdbuf(out.rdbuf());
  std::streambuf* const stdinBuffer = std::cin.rdbuf(in.rdbuf());
  const int unreached =
      explainedRun(g, 0, ConsoleTrace<DecimalWeights>::AtEndOfInput::FillTheBuffer, nullptr, 2,
                   Wording::Infinity::Word, ConsoleTrace<DecimalWeights>::BeforeTree::RunOn);
  std::cout.rdbuf(stdoutBuffer);
  std::cin.rdbuf(stdinBuffer);
  std::cin.clear();
  EXPECT_EQ(unreached, 0);
  // Lists: 0: (1, 0.50) (2, 4.00); 1: (0, 0.50) (2, 1.25); 2: (1, 1.25) (0, 4.00).
  // Taken: (0.00, 0), (0.50, 1), (1.25, 2), then (4.00, 2), stale.
  EXPECT_EQ(out.str(),
            "\n# (0.00, 0) leaves the queue, and 0 joins the tree with weight 0.00; the edge to 1, "
            "of weight 0.50, lowers 1's key from inf to 0.50: 1 now hangs from 0."
            "\nu = 0, v = 1, weight=0.50\ninMST[1]=0, key[1]=1073741823"
            "\nUpdate: key[1]=0.50\nparent[1]=0"
            "\n# 0's list is walked, since (0.00, 0) left the queue; the edge to 2, of weight "
            "4.00, lowers 2's key from inf to 4.00: 2 now hangs from 0."
            "\nu = 0, v = 2, weight=4.00\ninMST[2]=0, key[2]=1073741823"
            "\nUpdate: key[2]=4.00\nparent[2]=0"
            "\n# (0.50, 1) leaves the queue, and 1 joins the tree with weight 0.50; the edge to 0, "
            "of weight 0.50, changes nothing: 0 is in the tree."
            "\nu = 1, v = 0, weight=0.50\ninMST[0]=1, key[0]=0.00"
            "\n# 1's list is walked, since (0.50, 1) left the queue; the edge to 2, of weight "
            "1.25, lowers 2's key from 4.00 to 1.25: 2 now hangs from 1."
            "\nu = 1, v = 2, weight=1.25\ninMST[2]=0, key[2]=4.00"
            "\nUpdate: key[2]=1.25\nparent[2]=1"
            "\n# (1.25, 2) leaves the queue, and 2 joins the tree with weight 1.25; the edge to 1, "
            "of weight 1.25, changes nothing: 1 is in the tree."
            "\nu = 2, v = 1, weight=1.25\ninMST[1]=1, key[1]=0.50"
            "\n# 2's list is walked, since (1.25, 2) left the queue; the edge to 0, of weight "
            "4.00, changes nothing: 0 is in the tree."
            "\nu = 2, v = 0, weight=4.00\ninMST[0]=1, key[0]=0.00"
            "\n# (4.00, 2) leaves the queue, but 2 is in the tree already: the entry is stale, and "
            "2's list is walked again; the edge to 1, of weight 1.25, changes nothing: 1 is in "
            "the tree."
            "\nu = 2, v = 1, weight=1.25\ninMST[1]=1, key[1]=0.50"
            "\n# 2's list is walked again, for the stale entry (4.00, 2); the edge to 0, of weight "
            "4.00, changes nothing: 0 is in the tree."
            "\nu = 2, v = 0, weight=4.00\ninMST[0]=1, key[0]=0.00"
            "0 - 1\n1 - 2\n"
            "\nThe total weight of the spanning tree is 1.75"
            "\n# In all, 4 entries left the queue (1 stale), 3 keys were lowered, and the run took "
            "8 steps.");
}

struct Refusal {
  const char* name;
  std::vector<std::string> options;
  const char* other;  // the option named beside --explain
};

// Both orders are here, since neither option may win by coming first. "--dot=3" has to be named
// with its value.
const Refusal kRefusals[] = {
    {"ExplainThenDot", {"--explain", "--dot"}, "--dot"},
    {"DotThenExplain", {"--dot", "--explain"}, "--dot"},
    {"DotAtAStep", {"--explain", "--dot=3"}, "--dot=3"},
    {"Page", {"--html", "--explain"}, "--html"},
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class ExplainRefused : public testing::TestWithParam<Refusal> {};

TEST_P(ExplainRefused, InOneLineWithStatus2AndNoOutput) {
  std::vector<std::string> args = {kPrimTraceFile};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  args.push_back(kBuiltInGraph);
  const Finished run = runToEnd(args, Input::Empty);
  EXPECT_EQ(run.exitCode, 2);
  // The refusal comes before the run, so not even the first step is written.
  EXPECT_EQ(run.out, "");
  expectOneLine(run.err);
  EXPECT_EQ(run.err.rfind("prim-trace-file: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("--explain"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(GetParam().other), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Options, ExplainRefused, testing::ValuesIn(kRefusals), CaseName());

// Where each standard stream of a child goes.
enum class Stream { Terminal, Pipe, Null };

struct Seen {
  std::string terminal;  // every byte written to the terminal, by any stream
  std::string out;       // standard output's pipe
  std::string err;       // standard error's pipe
  // Stays -1 if a signal ended it, as after a timeout.
  int exitCode = -1;
  bool timedOut = false;
};

// A child whose streams are a pseudo-terminal, pipes or /dev/null as
// asked. The terminal is in line mode, as a console is, without echo and
// without turning "\n" into "\r\n".
class TerminalChild {
 public:
  // Sets up the streams, then forks. `in` is meant to be Terminal or Null: no input pipe is made,
  // and Pipe would give the child /dev/null.
  TerminalChild(const std::vector<std::string>& argv, Stream in, Stream out, Stream err) {
    termios mode{};
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
      throw std::runtime_error("openpty");
    master_.reset(master);
    // The parent's copy of the child's side closes when the constructor returns. While it was
    // open, the terminal would not end with the child, and finish() would read until its deadline.
    Fd slaveEnd(slave);
    tcgetattr(slave, &mode);
    // Line mode (ICANON) is left on, since the end-of-file key works only there. The modes are set
    // before the fork, so the child does not start under others.
    mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL);
    mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tcsetattr(slave, TCSANOW, &mode);
    // Taken from the terminal's settings, as the key may be another than Ctrl-D.
    endOfFileKey_ = static_cast<char>(mode.c_cc[VEOF]);
    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe");
    Fd outRead(outPipe[0]), outWrite(outPipe[1]), errRead(errPipe[0]), errWrite(errPipe[1]);
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // Built before the fork, because allocating memory in the forked copy of a process with
    // threads may deadlock. The pointers lead into `argv`, which is alive until the constructor
    // returns. execv() takes char* but does not change the strings.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      // The child leaves the test's session and with it the controlling terminal, so it reaches a
      // terminal just through the descriptors placed below.
      setsid();
      // Opened for reading and writing, so one descriptor does for all three streams.
      const int null = open("/dev/null", O_RDWR);
      const auto place = [&](Stream s, int pipeEnd, int fd) {
        dup2(s == Stream::Terminal ? slave : s == Stream::Pipe ? pipeEnd : null, fd);
      };
      place(in, null, 0);
      place(out, outPipe[1], 1);
      place(err, errPipe[1], 2);
      // The originals go once their copies stand at 0 to 2; otherwise the program would hold the
      // terminal and both pipes open, whatever its streams are.
      closefrom(3);
      execv(args[0], args.data());
      // Reached only if execv() failed. _exit() skips the exit handlers and the buffered output
      // copied from the test process; 127 is what a shell reports for a command it cannot find.
      _exit(127);
    }
    // outWrite and errWrite close at the end of the constructor, which leaves the child's side as
    // the pipes' only writer; without that they would never end.
    out_ = std::move(outRead);
    err_ = std::move(errRead);
  }
  ~TerminalChild() {
    // Once reaped, the number may belong to another process. Waiting after the kill leaves no
    // zombie behind.
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  TerminalChild(const TerminalChild&) = delete;
  TerminalChild& operator=(const TerminalChild&) = delete;

  // Reads until the terminal holds `bytes` bytes or `timeout` passes; what it holds.
  const std::string& terminalUntil(std::size_t bytes, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // readSome() gathers all streams, so bytes that arrive on the pipes are kept for finish(). It
    // may read past `bytes`, hence the caller's substr().
    while (seen_.terminal.size() < bytes && readSome(deadline)) {
    }
    return seen_.terminal;
  }

  // Ends its input as Ctrl-D at the start of a line does.
  void typeEndOfFile() const {
    // At the start of a line the key makes the child's read() return 0, while the master stays
    // open to collect its output.
    const ssize_t written = write(master_.get(), &endOfFileKey_, 1);
    EXPECT_EQ(written, 1);
  }

  // Reads every stream to its end and reaps the child, killed after `timeout`.
  Seen finish(std::chrono::milliseconds timeout = 20s) {
    // One deadline covers both reading and waiting. Call finish() once: afterwards pid_ no longer
    // names this child.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Draining comes before waiting, as a child blocked on a full pipe would never exit.
    while (readSome(deadline)) {
    }
    // Its streams close as it exits, a moment before it can be reaped.
    int status = 0;
    // With WNOHANG, 0 means that it is still running, so the loop can watch the deadline instead
    // of blocking.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        seen_.timedOut = true;
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(1ms);
    }
    // Tells the destructor not to signal or wait again.
    reaped_ = true;
    if (WIFEXITED(status)) seen_.exitCode = WEXITSTATUS(status);
    return seen_;
  }

 private:
  // One round of reading whatever is ready; false once all three have
  // ended (the terminal ends when no process holds it any more) or the
  // deadline has passed.
  bool readSome(std::chrono::steady_clock::time_point deadline) {
    // Built anew in each round, since a stream that has ended drops out. into[i] takes the bytes
    // of fds[i].
    std::vector<pollfd> fds;
    std::vector<std::string*> into;
    const auto watch = [&](const Fd& fd, std::string& text) {
      if (fd.isOpen()) {
        fds.push_back({fd.get(), POLLIN, 0});
        into.push_back(&text);
      }
    };
    watch(master_, seen_.terminal);
    watch(out_, seen_.out);
    watch(err_, seen_.err);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // With nothing to watch, poll() would just sleep until the deadline.
    if (fds.empty() || left.count() <= 0) return false;
    // 0 is the deadline and -1 an error; both end the reading.
    if (poll(fds.data(), fds.size(), static_cast<int>(left.count())) <= 0) return false;
    for (std::size_t i = 0; i < fds.size(); ++i) {
      // poll() reports a hang-up or an error though only POLLIN is asked for. Those go on to
      // read() too, which is how an end is noticed.
      if (fds[i].revents == 0) continue;
      char buffer[4096];
      // One read from a ready descriptor does not block; what does not fit the buffer waits for
      // the next round.
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        into[i]->append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      // The end, or EIO from a terminal that nobody holds any more.
      if (fds[i].fd == master_.get()) master_.reset();
      if (fds[i].fd == out_.get()) out_.reset();
      if (fds[i].fd == err_.get()) err_.reset();
    }
    // True even if a stream has just ended, as the others may have more to give.
    return true;
  }

  Fd master_;
  Fd out_;
  Fd err_;
  pid_t pid_ = -1;
  bool reaped_ = false;
  char endOfFileKey_ = 4;
  Seen seen_;
};

struct TerminalCase {
  const char* name;
  Stream in, out, err;
  bool hint;       // the key hint on standard error
  bool lineBreak;  // a line break before the first tree line, and one after the total
};

// `hint` is true just where input and error are both terminals, and `lineBreak` just where output
// is one. InputAtItsEnd has error at a terminal but expects no hint, as nobody can press a key
// there.
const TerminalCase kTerminalCases[] = {
    {"AllThreeTerminals", Stream::Terminal, Stream::Terminal, Stream::Terminal, true, true},
    {"InputAndErrorTerminals", Stream::Terminal, Stream::Pipe, Stream::Terminal, true, false},
    {"ErrorIntoAPipe", Stream::Terminal, Stream::Pipe, Stream::Pipe, false, false},
    {"InputAtItsEnd", Stream::Null, Stream::Pipe, Stream::Terminal, false, false},
    {"OutputAloneATerminal", Stream::Null, Stream::Terminal, Stream::Pipe, false, true},
    {"AllPipes", Stream::Null, Stream::Pipe, Stream::Pipe, false, false},
};

void PrintTo(const TerminalCase& c, std::ostream* os) { *os << c.name; }

class AtATerminal : public testing::TestWithParam<TerminalCase> {};

TEST_P(AtATerminal, HintOnlyWithInputAndErrorThereLineBreaksOnlyWithOutputThere) {
  const TerminalCase& c = GetParam();
  TerminalChild child({kPrimTraceFile, kBuiltInGraph}, c.in, c.out, c.err);
  if (c.hint) {
    // The hint is there before any key is pressed: at the first pause.
    EXPECT_EQ(child.terminalUntil(kHint.size(), 10s).substr(0, kHint.size()), kHint);
  }
  if (c.in == Stream::Terminal) child.typeEndOfFile();
  const Seen seen = child.finish();
  ASSERT_FALSE(seen.timedOut);
  EXPECT_EQ(seen.exitCode, 0);
  const std::string hint = c.hint ? kHint : "";
  // At a terminal "key[5]=4" and "0 - 1" stand on lines of their own, and
  // the prompt after the total on its own too; elsewhere the bytes are prim-trace's.
  const std::string out =
      c.lineBreak ? joined(kBuiltInSteps) + "\n" + kBuiltInTail + "\n" : kPlainText;
  std::string terminal;
  if (c.err == Stream::Terminal) terminal += hint;
  if (c.out == Stream::Terminal) terminal += out;
  EXPECT_EQ(seen.terminal, terminal);
  EXPECT_EQ(seen.out, c.out == Stream::Pipe ? out : "");
  EXPECT_EQ(seen.err, c.err == Stream::Pipe ? hint : "");
}

INSTANTIATE_TEST_SUITE_P(Streams, AtATerminal, testing::ValuesIn(kTerminalCases), CaseName());

TEST(AtATerminal, ExplainedRunBreaksTheLineBeforeItsTreeAndAfterItsSummary) {
  const LocaleForChildren locale("C.UTF-8");
  TerminalChild child({kPrimTraceFile, "--explain", kBuiltInGraph}, Stream::Null, Stream::Terminal,
                      Stream::Pipe);
  const Seen seen = child.finish();
  ASSERT_FALSE(seen.timedOut);
  EXPECT_EQ(seen.exitCode, 0);
  EXPECT_EQ(seen.terminal, explainedBuiltInRun(kInfinity, "\n") + "\n");
  EXPECT_EQ(seen.err, "");
}

// Runs whose last step is not followed by a tree line, or that have no
// step, with each queue: at a terminal the break goes only where a step's
// line would run into a tree line, worked out by hand from the trace's rules.
struct TreeBreakCase {
  const char* name;
  const char* queue;  // the option that picks the queue, or null for the keys queue
  const char* graph;
  std::string terminal;  // all standard output holds, at a terminal
};

const TreeBreakCase kTreeBreakCases[] = {
    // Two vertices, no edge: no step; the tree line starts the output.
    {"NoStep", nullptr, "2 0\n", "-1 - 1\n\nThe total weight of the spanning tree is 0\n"},
    {"NoStepEdges", "--queue=edges", "2 0\n",
     "-1 - 1\n\nThe total weight of the spanning tree is 0\n"},
    {"NoStepIndexed", "--queue=indexed", "2 0\n",
     "-1 - 1\n\nThe total weight of the spanning tree is 0\n"},
    // One vertex and a loop: steps, but no tree line; the total begins its own line.
    {"NoTreeLine", nullptr, "1 1\n0 0 3\n",
     "\nu = 0, v = 0, weight=3\ninMST[0]=1, key[0]=0"
     "\nu = 0, v = 0, weight=3\ninMST[0]=1, key[0]=0"
     "\nThe total weight of the spanning tree is 0\n"},
    {"NoTreeLineEdges", "--queue=edges", "1 1\n0 0 3\n",
     "\nu = 0, v = 0, weight=3\ninMST[0]=1"
     "\nu = 0, v = 0, weight=3\ninMST[0]=1"
     "\nThe total weight of the spanning tree is 0\n"},
    {"NoTreeLineIndexed", "--queue=indexed", "1 1\n0 0 3\n",
     "\nu = 0, v = 0, weight=3\ninMST[0]=1, key[0]=0"
     "\nu = 0, v = 0, weight=3\ninMST[0]=1, key[0]=0"
     "\nThe total weight of the spanning tree is 0\n"},
    // One edge: the last step's line and the tree line apart.
    {"OneEdge", nullptr, "2 1\n0 1 5\n",
     "\nu = 0, v = 1, weight=5\ninMST[1]=0, key[1]=1073741823\nUpdate: key[1]=5\nparent[1]=0"
     "\nu = 1, v = 0, weight=5\ninMST[0]=1, key[0]=0\n"
     "0 - 1\n\nThe total weight of the spanning tree is 5\n"},
    // The edge is pushed, taken as 1 joins, and 1's list adds nothing.
    {"OneEdgeEdges", "--queue=edges", "2 1\n0 1 5\n",
     "\nu = 0, v = 1, weight=5\ninMST[1]=0\nPush: 0 - 1, weight=5"
     "\nTake: 0 - 1, weight=5\nparent[1]=0\nu = 1, v = 0, weight=5\ninMST[0]=1\n"
     "0 - 1\n\nThe total weight of the spanning tree is 5\n"},
    // 1 enters the queue with key 5; 1's list then finds 0 in the tree.
    {"OneEdgeIndexed", "--queue=indexed", "2 1\n0 1 5\n",
     "\nu = 0, v = 1, weight=5\ninMST[1]=0, key[1]=1073741823\nInsert: key[1]=5\nparent[1]=0"
     "\nu = 1, v = 0, weight=5\ninMST[0]=1, key[0]=0\n"
     "0 - 1\n\nThe total weight of the spanning tree is 5\n"},
    // The edges queue's last step a dropped edge: 0-1 4, 0-2 9, 1-2 1; 0-2 leaves last, dropped.
    {"DroppedEdgeLast", "--queue=edges", "3 3\n0 1 4\n0 2 9\n1 2 1\n",
     "\nu = 0, v = 1, weight=4\ninMST[1]=0\nPush: 0 - 1, weight=4"
     "\nu = 0, v = 2, weight=9\ninMST[2]=0\nPush: 0 - 2, weight=9"
     "\nTake: 0 - 1, weight=4\nparent[1]=0\nu = 1, v = 0, weight=4\ninMST[0]=1"
     "\nu = 1, v = 2, weight=1\ninMST[2]=0\nPush: 1 - 2, weight=1"
     "\nTake: 1 - 2, weight=1\nparent[2]=1\nu = 2, v = 0, weight=9\ninMST[0]=1"
     "\nu = 2, v = 1, weight=1\ninMST[1]=1"
     "\nDrop: 0 - 2, weight=9\n"
     "0 - 1\n1 - 2\n\nThe total weight of the spanning tree is 5\n"},
};

void PrintTo(const TreeBreakCase& c, std::ostream* os) { *os << c.name; }

class TreeBreakAtATerminal : public testing::TestWithParam<TreeBreakCase> {};

TEST_P(TreeBreakAtATerminal, OnlyWhereAStepRunsIntoTheTree) {
  const TreeBreakCase& c = GetParam();
  const std::string graph = scratchFile(c.graph, c.name);
  std::vector<std::string> argv = {kPrimTraceFile};
  if (c.queue != nullptr) argv.emplace_back(c.queue);
  argv.push_back(graph);
  TerminalChild child(argv, Stream::Null, Stream::Terminal, Stream::Pipe);
  const Seen seen = child.finish();
  ASSERT_FALSE(seen.timedOut);
  EXPECT_EQ(seen.exitCode, 0);
  EXPECT_EQ(seen.terminal, c.terminal);
  // Into a pipe, the bytes are the trace's own: no break before the tree, none after the total.
  const Finished piped = runToEnd(argv, Input::Empty);
  std::string plain = c.terminal.substr(0, c.terminal.size() - 1);
  if (const std::size_t tree = plain.find("\n0 - 1"); tree != std::string::npos)
    plain.erase(tree, 1);
  EXPECT_EQ(piped.out, plain);
}

INSTANTIATE_TEST_SUITE_P(Runs, TreeBreakAtATerminal, testing::ValuesIn(kTreeBreakCases),
                         CaseName());

// --explain's summary where a count is 1 or 0, each worked out by hand:
// the counted words agree with their numbers.
struct SummaryCase {
  const char* name;
  const char* graph;
  const char* summary;
};

const SummaryCase kSummaryCases[] = {
    {"NoStepNoEdge", "1 0\n",
     "In all, 1 entry left the queue (0 stale), 0 keys were lowered, and the run took 0 steps."},
    {"NoKeyLowered", "1 1\n0 0 3\n",
     "In all, 1 entry left the queue (0 stale), 0 keys were lowered, and the run took 2 steps."},
    {"OneKeyLowered", "2 1\n0 1 5\n",
     "In all, 2 entries left the queue (0 stale), 1 key was lowered, and the run took 2 steps."},
    // 0-1 4, 0-2 9, 1-2 1: 2's key falls twice, so (9, 2) leaves stale.
    {"OneStale", "3 3\n0 1 4\n0 2 9\n1 2 1\n",
     "In all, 4 entries left the queue (1 stale), 3 keys were lowered, and the run took 8 steps."},
};

void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }

class ExplainedSummary : public testing::TestWithParam<SummaryCase> {};

TEST_P(ExplainedSummary, CountsAgreeWithTheirWords) {
  const SummaryCase& c = GetParam();
  const LocaleForChildren locale("C");
  const Finished run =
      runToEnd({kPrimTraceFile, "--explain", scratchFile(c.graph, c.name)}, Input::Empty);
  EXPECT_EQ(run.exitCode, 0);
  const std::size_t last = run.out.rfind('\n');
  ASSERT_NE(last, std::string::npos);
  EXPECT_EQ(run.out.substr(last), std::string("\n# ") + c.summary);
}

INSTANTIATE_TEST_SUITE_P(Runs, ExplainedSummary, testing::ValuesIn(kSummaryCases), CaseName());

// A run of no step says no sentence before its tree: its one line of words
// is the summary, after the total.
TEST(ExplainedSummary, ARunOfNoStepHasOnlyItsSummary) {
  const Finished run =
      runToEnd({kPrimTraceFile, "--explain", scratchFile("2 0\n", "nostep")}, Input::Empty);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "-1 - 1\n\nThe total weight of the spanning tree is 0\n# In all, 1 entry left the "
            "queue (0 stale), 0 keys were lowered, and the run took 0 steps.");
}

}  // namespace
