// prim-trace-file and its graph files: every bad file and bad argument list
// is refused with status 2, nothing on standard output and one line on
// standard error that names the file, the line, what was expected and what
// was found; a graph that does not fit in memory gets status 1 and one line;
// good files in any of their spellings give the run byte for byte; files
// with names give the run in their names; decimal weights in all their
// forms are read exactly and written with the file's places; a file with no
// "V E" line runs as the same graph with one; each example prints the total
// worked out by hand in its comment.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "bad_files.h"
#include "builtin_run.h"
#include "child_process.h"
#include "programs.h"
#include "test_helpers.h"
#include "trace_reader.h"

namespace {

const std::string kBuiltInText = joined(kBuiltInSteps) + kBuiltInTail;
const std::string kBuiltInFile = kExamples + "/builtin-graph.txt";
const std::string kMissingFile = kExamples + "/no-such-file.txt";

void expectRefused(const Finished& run, const std::string& start,
                   const std::vector<std::string>& words, int status = 2) {
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, status) << "ended by signal " << run.signal << "\n" << run.err;
  EXPECT_EQ(run.out, "") << "something was written to standard output";
  EXPECT_EQ(run.err.rfind(start, 0), 0u) << "the message should start with: " << start << "\n"
                                         << run.err;
  expectOneLine(run.err);
  for (const std::string& word : words) {
    EXPECT_NE(run.err.find(word), std::string::npos) << "lacks " << word << ":\n" << run.err;
  }
}

Finished runFile(const std::vector<std::string>& args, Input input = Input::Empty) {
  std::vector<std::string> argv = {kPrimTraceFile};
  argv.insert(argv.end(), args.begin(), args.end());
  return runToEnd(argv, input);
}

// --- Bad files ---------------------------------------------------------------

class RefusedFile : public testing::TestWithParam<BadFile> {};

TEST_P(RefusedFile, Status2AndOneLineNamingTheFault) {
  const BadFile& c = GetParam();
  const std::string path = scratchFile(c.content, c.name);
  const std::string where = c.line > 0 ? path + ":" + std::to_string(c.line) + ": " : path + ": ";
  std::vector<std::string> args = c.args;
  args.push_back(path);
  const Finished run = runFile(args);
  expectRefused(run, "prim-trace-file: " + where, c.words);
  for (const std::string& word : c.absent) {
    EXPECT_EQ(run.err.find(word), std::string::npos) << "holds " << word << ":\n" << run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, RefusedFile, testing::ValuesIn(kBadFiles), CaseName());

TEST(RefusedFile, MessageEscapesTheFileName) {
  const std::string path = scratchFile("x", "line\nbreak");
  std::string shown = path;
  shown.replace(shown.find('\n'), 1, "\\x0A");
  expectRefused(runFile({path}), "prim-trace-file: " + shown + ":1: expected", {"found \"x\""});
}

// No token is longer than a name, so an endless one is refused at once
// (within a bound that only a reader that went on reading would pass).
TEST(RefusedFile, EndlessBytesAtOnce) {
  const auto start = std::chrono::steady_clock::now();
  expectRefused(runFile({"/dev/zero"}), "prim-trace-file: /dev/zero:1: expected",
                {"number of vertices", "found \"\\x00\\x00"});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

struct UnreadableFile {
  const char* name;
  std::string path;
  std::vector<std::string> words;
  Input input = Input::Empty;
};

void PrintTo(const UnreadableFile& c, std::ostream* os) { *os << c.name; }

class UnreadableFileRefused : public testing::TestWithParam<UnreadableFile> {};

TEST_P(UnreadableFileRefused, WithTheReason) {
  const UnreadableFile& c = GetParam();
  if (c.path.rfind("/proc/", 0) == 0 && !std::filesystem::exists(c.path)) {
    GTEST_SKIP() << "no " << c.path << " here";
  }
  expectRefused(runFile({c.path}, c.input), "prim-trace-file: " + c.path + ": ", c.words);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFileRefused,
    testing::Values(
        UnreadableFile{
            "Missing", kMissingFile, {"cannot open the file", "No such file or directory"}},
        UnreadableFile{"Directory", kExamples, {"is a directory"}},
        // Opens, but its first read fails (the process's own memory at address 0).
        UnreadableFile{"ReadFails", "/proc/self/mem", {"cannot read the file"}},
        // Standard input under other names: the run takes its steps from there.
        UnreadableFile{"DevStdin", "/dev/stdin", {"is standard input"}, Input::Pipe},
        UnreadableFile{"ProcSelfFd0", "/proc/self/fd/0", {"is standard input"}, Input::Pipe}),
    CaseName());

// --- Memory ------------------------------------------------------------------

// prim-trace-file on `args` with its address space limited to `kib` KiB.
Finished runWithMemory(long kib, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"/bin/sh", "-c",
                                   "ulimit -v " + std::to_string(kib) + " && exec \"$0\" \"$@\"",
                                   kPrimTraceFile};
  argv.insert(argv.end(), args.begin(), args.end());
  return runToEnd(argv, Input::Empty);
}

// 10^7 vertices take 320 MB as lists, and 80 MB more for a run's keys and parents.
class OutOfMemory : public testing::Test {
 protected:
  void SetUp() override {
#ifdef PRIM_TRACE_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here allows";
#endif
  }
  const std::string most_ = scratchFile("10000000 0\n", "most-vertices");
};

TEST_F(OutOfMemory, ABadFileIsRefusedForItsFaultNotItsSize) {
  const std::string path = scratchFile("10000000 0\nx\n", "most-vertices-then-text");
  expectRefused(runWithMemory(200'000, {path}), "prim-trace-file: " + path + ":2: expected",
                {"found \"x\""});
}

// Its edges do not fit: it is read to its end all the same, and its fault found.
TEST_F(OutOfMemory, ABadFileTooLargeToHoldIsRefusedForItsFault) {
  std::string text = "1000 1000001\n";
  for (int e = 0; e < 1'000'000; ++e)
    text += std::to_string(e % 1000) + " " + std::to_string(e % 997) + " 1\n";
  const std::string path = scratchFile(text + "1 2 x\n", "edges-beyond-memory");
  expectRefused(runWithMemory(14'000, {path}), "prim-trace-file: " + path + ":1000002: expected",
                {"the weight of edge 1000001", "found \"x\""});
  const std::string good = scratchFile(text + "1 2 3\n", "edges-beyond-memory");
  expectRefused(runWithMemory(14'000, {good}), "prim-trace-file: " + good + ": ",
                {"the graph of 1000 vertices and 1000001 edges does not fit in memory"}, 1);
}

TEST_F(OutOfMemory, AGraphThatDoesNotFitGetsStatus1) {
  expectRefused(runWithMemory(200'000, {most_}), "prim-trace-file: " + most_ + ": ",
                {"the graph of 10000000 vertices and 0 edges does not fit in memory"}, 1);
}

TEST_F(OutOfMemory, ARunThatRunsOutGetsStatus1) {
  expectRefused(runWithMemory(370'000, {most_}), "prim-trace-file: the run ran out of memory",
                {"Cannot allocate memory"}, 1);
}

// --- Arguments ---------------------------------------------------------------

struct BadArguments {
  const char* name;
  std::vector<std::string> args;  // after the program's name
  std::string problem;
};

void PrintTo(const BadArguments& c, std::ostream* os) { *os << c.name; }

class RefusedArguments : public testing::TestWithParam<BadArguments> {};

TEST_P(RefusedArguments, OneLineWithTheUsageAndStatus2) {
  expectRefused(runFile(GetParam().args), "prim-trace-file: " + GetParam().problem + "; ",
                {"; usage: prim-trace-file ["});
}

INSTANTIATE_TEST_SUITE_P(
    Refused, RefusedArguments,
    testing::Values(
        BadArguments{"NoFile", {}, "no graph file given"},
        BadArguments{"TwoFiles", {kBuiltInFile, kBuiltInFile}, "one graph file at a time"},
        BadArguments{
            "UnknownOption", {"--frobnicate", kBuiltInFile}, "unknown option \"--frobnicate\""},
        BadArguments{"LongerThanAnOption", {"--dots", kBuiltInFile}, "unknown option \"--dots\""},
        BadArguments{"UnknownShortOption", {"-x", kBuiltInFile}, "unknown option \"-x\""},
        // getopt_long hands these over as negative bytes, or as the codes of long options.
        BadArguments{"UnknownShortOptionBeyondAscii",
                     {kBuiltInFile, "-\xC3\xA9"},
                     "unknown option \"-\\xC3\""},
        BadArguments{"UnknownShortOptionOfAControlByte",
                     {"-\x02", kBuiltInFile},
                     "unknown option \"-\\x02\""},
        BadArguments{"MissingValue", {kBuiltInFile, "--start"}, "option \"--start\" needs a value"},
        BadArguments{
            "ValueForNone", {"--names=yes", kBuiltInFile}, "option \"--names\" takes no value"},
        BadArguments{"StandardInputAsTheFile",
                     {"-"},
                     "\"-\" would be standard input, which the run takes its steps from: give "
                     "the graph as a file"}),
    CaseName());

// Values that can be no step or no vertex at all are refused before the
// file is read: here, before it is found missing.
struct EarlyValue {
  const char* name;
  std::string option;
  std::string words;
};

void PrintTo(const EarlyValue& c, std::ostream* os) { *os << c.name; }

class RefusedBeforeTheFile : public testing::TestWithParam<EarlyValue> {};

TEST_P(RefusedBeforeTheFile, Status2AndOneLine) {
  const EarlyValue& c = GetParam();
  expectRefused(runFile({c.option, kMissingFile}), "prim-trace-file: " + c.option.substr(0, 5),
                {c.words});
}

INSTANTIATE_TEST_SUITE_P(
    Values, RefusedBeforeTheFile,
    testing::Values(EarlyValue{"StepNotANumber", "--dot=abc", "found \"abc\""},
                    EarlyValue{"StepNegative", "--dot=-1", "found \"-1\""},
                    EarlyValue{"StepWithText", "--dot=3x", "found \"3x\""},
                    EarlyValue{"StepEmpty", "--dot=", "found \"\""},
                    EarlyValue{"StartEmpty", "--start=", "found \"\""},
                    EarlyValue{"StartNegative", "--start=-1", "found \"-1\""},
                    // As in the file, a sign makes no vertex: no number, no name.
                    EarlyValue{"StartMinusZero", "--start=-0", "found \"-0\""},
                    EarlyValue{"StartFraction", "--start=1.5", "found \"1.5\""},
                    EarlyValue{"StartTooLong", "--start=" + std::string(33, 'a'), "32 letters"}),
    CaseName());

TEST(Arguments, DoubleDashEndsTheOptions) {
  expectRefused(runFile({"--", "--help"}), "prim-trace-file: --help: ", {"cannot open the file"});
  const Finished run = runFile({"--", kBuiltInFile});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, kBuiltInText);
}

TEST(Arguments, OptionsMayFollowTheFileAndBeShortened) {
  const std::string tie = kExamples + "/tie.txt";
  const Finished full = runFile({"--start", "3", "--dot=2", tie});
  ASSERT_EQ(full.exitCode, 0) << full.err;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{tie, "--start=3", "--dot=2"},
        {"--st", "3", "--d=2", tie},
        {"--start", "1", "--dot", tie, "--start=3", "--dot=2"}}) {
    const Finished run = runFile(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, full.out) << args[0] << " " << args[1];
  }
}

TEST(Arguments, HelpShowsUsageFormatAndOptionsOnStandardOutput) {
  const Finished run = runFile({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.rfind("usage: prim-trace-file ", 0), 0u) << run.out;
  for (const char* word :
       {"V E", "u v w", "# a comment", "0 to V-1", "1073741822", "0.35", "9 decimal places",
        "three words", "--start S", "--names", "--dot=N", "the last one counts"}) {
    EXPECT_NE(run.out.find(word), std::string::npos) << "lacks " << word;
  }
}

TEST(Arguments, VersionIsOneLine) {
  const Finished run = runFile({"--version"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(std::regex_match(run.out, std::regex("prim-trace-file [0-9]+\\.[0-9]+\n")))
      << run.out;
}

// --- Good files ----------------------------------------------------------------

struct Spelling {
  const char* name;
  std::string content;
};

void PrintTo(const Spelling& c, std::ostream* os) { *os << c.name; }

std::string withLineBreaks(std::string text, const std::string& lineBreak) {
  for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos;
       at += lineBreak.size()) {
    text.replace(at, 1, lineBreak);
  }
  return text;
}

// The built-in graph spelt in other ways that the format allows.
std::vector<Spelling> builtInSpellings() {
  const std::string given = fileContent(kBuiltInFile);
  return {
      {"AsGiven", given},
      {"WindowsLineBreaks", withLineBreaks(given, "\r\n")},
      {"OldMacLineBreaks", withLineBreaks(given, "\r")},
      {"ByteOrderMark", "\xEF\xBB\xBF" + given},
      {"ByteOrderMarkAndWindowsLineBreaks", "\xEF\xBB\xBF" + withLineBreaks(given, "\r\n")},
      {"CountsOnTwoLinesAndComments",
       "#counts first\n9\n\n\t14#edges\n"
       "0 1 4 # a comment\n\n"
       "   0\t7\v8\f\n"
       "1 2 8\n1 7 11\n# a line of its own\n2 3 7\n2 8 2\n2 5 4\n3 4 9\n3 5 14\n"
       "4 5 10 # a comment\r\n"
       "5 6 2\r6 7 1\n6 8 6\n7 8 7"},  // no line break at the end
  };
}

class BuiltInGraphFile : public testing::TestWithParam<Spelling> {};

TEST_P(BuiltInGraphFile, GivesTheBuiltInRunByteForByte) {
  const std::string path = scratchFile(GetParam().content, GetParam().name);
  const Finished run = runFile({path});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, kBuiltInText);
}

INSTANTIATE_TEST_SUITE_P(Spellings, BuiltInGraphFile, testing::ValuesIn(builtInSpellings()),
                         CaseName());

// --- Names ---------------------------------------------------------------------

// A step of a run, or its tree lines, with each vertex number written as
// its name: name[x]. A parent of -1 stays a number.
std::string renamed(const std::string& text, const std::vector<std::string>& name) {
  const auto rename = [&name](const std::string& in, const std::regex& vertex) {
    std::string out;
    std::size_t last = 0;
    for (std::sregex_iterator it(in.begin(), in.end(), vertex), end; it != end; ++it) {
      const std::smatch& m = *it;
      out += in.substr(last, static_cast<std::size_t>(m.position() + m.length(1)) - last);
      out += name[std::stoi(m[2])];
      last = static_cast<std::size_t>(m.position() + m.length());
    }
    return out + in.substr(last);
  };
  // "u = 0", "v = 1", "[1]"; then "]=0", a parent line's parent; then tree lines.
  const std::string once = rename(text, std::regex(R"((u = |v = |\[)([0-9]+))"));
  const std::string twice = rename(once, std::regex(R"((\nparent\[\w+\]=)([0-9]+))"));
  const std::string parents = rename(twice, std::regex(R"((^|\n)([0-9]+)(?= - ))"));
  return rename(parents, std::regex(R"(( - )([0-9]+)(?=\n))"));
}

TEST(Names, LetteredBuiltInGraphSpeaksInItsLetters) {
  const std::vector<std::string> letters = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
  // The built-in run, step by step and its tree lines, in letters.
  std::string expected;
  for (const std::string& step : kBuiltInSteps) expected += renamed(step, letters);
  expected += renamed(kBuiltInTail, letters);
  ASSERT_EQ(expected.substr(0, 90),
            "\nu = a, v = b, weight=4\ninMST[b]=0, key[b]=1073741823\nUpdate: key[b]=4\nparent[b]=a"
            "\nu = a, ");
  ASSERT_NE(expected.find("inMST[f]=1, key[f]=4a - b\nb - c\nc - d\nd - e\nc - f\nf - g\ng - h\n"
                          "c - i\n\nThe total weight of the spanning tree is 37"),
            std::string::npos)
      << expected;
  const Finished run = runFile({kExamples + "/builtin-graph-letters.txt"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, expected);
}

TEST(Names, NumberedFromOneWithNamesRunsAsNumberedFromZero) {
  // A path 1-2-3 and a triangle 3-4-5; 6 is reached last.
  const std::vector<WeightedEdge> fromOne = {{1, 2, 3}, {2, 3, 1}, {3, 4, 4},
                                             {4, 5, 2}, {5, 3, 2}, {5, 6, 9}};
  std::vector<WeightedEdge> fromZero;
  fromZero.reserve(fromOne.size());
  for (const WeightedEdge& e : fromOne) fromZero.push_back({e.u - 1, e.v - 1, e.w});
  const Finished zero = runFile({scratchFile(graphFileText(6, fromZero))});
  const Finished one = runFile({"--names", scratchFile(graphFileText(6, fromOne))});
  ASSERT_EQ(zero.exitCode, 0);
  ASSERT_EQ(one.exitCode, 0) << one.err;
  std::string problem;
  const std::optional<Trace> byNumber = readTrace(zero.out, 6, problem);
  ASSERT_TRUE(byNumber) << problem;
  const std::optional<Trace> byName =
      readTrace(one.out, 6, 0, {"1", "2", "3", "4", "5", "6"}, problem);
  ASSERT_TRUE(byName) << problem << "\n" << one.out;
  EXPECT_TRUE(byName->steps == byNumber->steps);
  EXPECT_EQ(byName->parent, byNumber->parent);
  EXPECT_EQ(byName->total, 17);
  EXPECT_EQ(byNumber->total, 17);
}

TEST(Names, TheStartIsTheFirstNameAndTiesGoToTheEarlierName) {
  // "B" sorts before "b" and after "a"; "v2" before "v10". The file names
  // them in another order. (7, v10) and (7, v2) tie: v2 leaves first.
  const std::string file = "5 4\nv10 b 7\nb a 1\nv2 b 7\nB a 5\n";
  const Finished run = runFile({scratchFile(file)});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.rfind("\nu = a, v = b, weight=1", 0), 0u) << run.out;
  const std::size_t v2 = run.out.find("\nu = v2,");
  const std::size_t v10 = run.out.find("\nu = v10,");
  EXPECT_NE(v2, std::string::npos);
  EXPECT_LT(v2, v10);
  EXPECT_NE(run.out.find("a - B\na - b\nb - v2\nb - v10\n"), std::string::npos) << run.out;
}

// 07 comes before any name, and the file's reading as names keeps it as it
// is written: it sorts first (a number, by its value), starts the tree, and
// is shown as 07, never as 7.
TEST(Names, ANumberWithALeadingZeroIsANameAsWritten) {
  const Finished run = runFile({scratchFile("3 2\n07 a 1\na b 2\n")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.rfind("\nu = 07, v = a, weight=1", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("07 - a\na - b\n"), std::string::npos) << run.out;
}

// In a numbered file too, 07 is a name: the file reads with names 0, 1 and
// 07 (sorted by value), the tree grows from 0, and 07 is never vertex 7.
TEST(Names, ALeadingZeroInANumberedFileMakesItReadWithNames) {
  const Finished run = runFile({scratchFile("3 2\n0 07 1\n07 1 2\n")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.rfind("\nu = 0, v = 07, weight=1\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("07 - 1\n0 - 07\n"), std::string::npos) << run.out;
}

// --start takes what the file's own vertices take, by the same rule.
struct StartWord {
  const char* name;
  std::string file;
  std::string start;
  std::string firstStep;  // when taken; else the refusal's words
  std::vector<std::string> refusal = {};
};

void PrintTo(const StartWord& c, std::ostream* os) { *os << c.name; }

class Start : public testing::TestWithParam<StartWord> {};

TEST_P(Start, IsTakenAsTheFileTakesItsVertices) {
  const StartWord& c = GetParam();
  const std::string path = scratchFile(c.file, c.name);
  const Finished run = runFile({"--start", c.start, path});
  if (c.refusal.empty()) {
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind(c.firstStep, 0), 0u) << run.out;
  } else {
    expectRefused(run, "prim-trace-file: --start: expected a vertex of " + path + ", ", c.refusal);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Words, Start,
    testing::Values(
        StartWord{"Number", "3 2\n0 1 1\n1 2 2\n", "2", "\nu = 2, v = 1, weight=2\n"},
        StartWord{"LastNumber", "11 1\n9 10 1\n", "10", "\nu = 10, v = 9, weight=1\n"},
        StartWord{"NumberWithALeadingZero",
                  "3 2\n0 1 1\n1 2 2\n",
                  "02",
                  "",
                  {"a whole number from 0 to 2 without leading zeros (in the file too, 02 would be "
                   "a name)",
                   "found \"02\""}},
        StartWord{"Zeros", "3 2\n0 1 1\n1 2 2\n", "00", "", {"without leading zeros"}},
        StartWord{"NumberBeyondTheLast",
                  "3 2\n0 1 1\n1 2 2\n",
                  "3",
                  "",
                  {"a whole number from 0 to 2, found \"3\""}},
        StartWord{"NameInANumberedFile",
                  "3 2\n0 1 1\n1 2 2\n",
                  "a",
                  "",
                  {"a whole number from 0 to 2, found \"a\""}},
        // Where the file has names, 07 is a name, and 7 another.
        StartWord{"NameWithALeadingZero", "2 1\n07 a 1\n", "07", "\nu = 07, v = a, weight=1\n"},
        StartWord{"NumberForANameWithALeadingZero",
                  "2 1\n07 a 1\n",
                  "7",
                  "",
                  {"a name from 07 to a, found \"7\""}},
        StartWord{"NumberThatIsAName", "2 1\n07 7 1\n", "7", "\nu = 7, v = 07, weight=1\n"},
        StartWord{"NameWithNoHeader", "x y 1\ny z 2\n", "z", "\nu = z, v = y, weight=2\n"},
        StartWord{"NameOfAnotherCase", "x y 1\n", "X", "", {"a name from x to y, found \"X\""}}),
    CaseName());

// A file with names whose one word that is no number is a number typed with
// a letter runs, with one line on standard error that names the word's first
// line and the number.
struct LetterForADigit {
  const char* name;
  std::string file;
  std::string warning;  // after "prim-trace-file: FILE:"; empty for none
  std::vector<std::string> args = {};
};

void PrintTo(const LetterForADigit& c, std::ostream* os) { *os << c.name; }

class Typo : public testing::TestWithParam<LetterForADigit> {};

TEST_P(Typo, RunsWithAWarningLine) {
  const LetterForADigit& c = GetParam();
  const std::string path = scratchFile(c.file, c.name);
  std::vector<std::string> args = c.args;
  args.push_back(path);
  const Finished run = runFile(args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("\nThe total weight of the spanning tree is "), std::string::npos);
  EXPECT_EQ(run.err, c.warning.empty() ? "" : "prim-trace-file: " + path + ":" + c.warning + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, Typo,
    testing::Values(
        LetterForADigit{"CapitalOWithNoHeader", "0 1 4\n1 2 3\n# a comment\nO 2 5\n2 O 1\n",
                        "4: warning: \"O\" is read as a name, the one vertex that is not a number; "
                        "did you mean 0 (O for 0)?"},
        LetterForADigit{
            "SmallLAndCapitalOInANumberedFile", "3 3\n9 8 1\n8 lO 2\n9 lO 3\n",
            "3: warning: \"lO\" is read as a name, the one vertex that is not a number; "
            "did you mean 10 (l for 1, O for 0)?"},
        LetterForADigit{
            "CapitalIAndSmallOWithNames",
            "3 2\n1 2 1\nIo 2 1\n",
            "3: warning: \"Io\" is read as a name, the one vertex that is not a number; "
            "did you mean 10 (I for 1, o for 0)?",
            {"--names"}},
        LetterForADigit{
            "SameLetterTwiceNamedOnce", "1 l1 2\n",
            "1: warning: \"l1\" is read as a name, the one vertex that is not a number; "
            "did you mean 11 (l for 1)?"},
        // No number is likely meant.
        LetterForADigit{"TwoWordsThatAreNoNumbers", "0 1 4\nO 1 3\nl 0 2\n", ""},
        LetterForADigit{"Letters", "a b 4\nb O 3\n", ""},
        LetterForADigit{"NoNumberBeside", "O O 1\n", ""},
        LetterForADigit{"LetterThatIsNoDigit", "0 1 4\n1 x 3\n", ""},
        LetterForADigit{"LeadingZeroOnceTyped", "0 1 4\n1 O7 3\n", ""},
        LetterForADigit{"NumberedFile", "2 1\n0 1 4\n", ""}),
    CaseName());

// --- Decimal weights -------------------------------------------------------------

// A path 0-1-2-... whose edges have these weights, as written in the file,
// and as the run writes them: every weight with the file's most places.
struct DecimalForm {
  const char* name;
  std::vector<std::string> written;
  std::vector<std::string> shown;
  std::string total;  // of the path: every edge is in the tree
};

void PrintTo(const DecimalForm& c, std::ostream* os) { *os << c.name; }

class DecimalWeight : public testing::TestWithParam<DecimalForm> {};

TEST_P(DecimalWeight, IsReadExactlyAndWrittenWithTheFilesPlaces) {
  const DecimalForm& c = GetParam();
  const auto n = static_cast<int>(c.written.size());
  std::string text = std::to_string(n + 1) + " " + std::to_string(n) + "\n";
  for (int i = 0; i < n; ++i) {
    text += std::to_string(i) + " " + std::to_string(i + 1) + " " + c.written[i] + "\n";
  }
  const Finished run = runFile({scratchFile(text, c.name)});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Each vertex is first reached from the one before it, at the key for none.
  for (int i = 0; i < n; ++i) {
    const std::string u = std::to_string(i);
    const std::string v = std::to_string(i + 1);
    const std::string step =
        joined({"\nu = ", u, ", v = ", v, ", weight=", c.shown[i], "\ninMST[", v, "]=0, key[", v,
                "]=1073741823\nUpdate: key[", v, "]=", c.shown[i], "\nparent[", v, "]=", u, "\n"});
    EXPECT_NE(run.out.find(step), std::string::npos) << "lacks" << step << "in\n" << run.out;
  }
  // The start's key of 0, with the places too.
  const std::size_t point = c.shown[0].find('.');
  const std::string zero =
      point == std::string::npos ? "0" : "0." + std::string(c.shown[0].size() - point - 1, '0');
  EXPECT_NE(run.out.find("\nu = 1, v = 0, weight=" + c.shown[0] + "\ninMST[0]=1, key[0]=" + zero +
                         (n == 1 ? "0 - 1\n" : "\n")),
            std::string::npos)
      << run.out;
  const std::string total = "\nThe total weight of the spanning tree is " + c.total;
  ASSERT_GE(run.out.size(), total.size());
  EXPECT_EQ(run.out.substr(run.out.size() - total.size()), total);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DecimalWeight,
    testing::Values(
        DecimalForm{"OnePlace", {"0.5"}, {"0.5"}, "0.5"},
        DecimalForm{"TwoPlacesAsTheTextbook", {"0.35"}, {"0.35"}, "0.35"},
        DecimalForm{"ThreePlaces", {"12.125"}, {"12.125"}, "12.125"},
        DecimalForm{"FourPlaces", {"-0.0001"}, {"-0.0001"}, "-0.0001"},
        DecimalForm{"FivePlaces", {"10.46351"}, {"10.46351"}, "10.46351"},
        DecimalForm{"SixPlaces", {"0.000001"}, {"0.000001"}, "0.000001"},
        DecimalForm{"SevenPlaces", {"1.0000001"}, {"1.0000001"}, "1.0000001"},
        DecimalForm{"EightPlaces", {"3.14159265"}, {"3.14159265"}, "3.14159265"},
        DecimalForm{"NinePlaces", {"0.000000001"}, {"0.000000001"}, "0.000000001"},
        DecimalForm{"Negative", {"-1.5"}, {"-1.5"}, "-1.5"},
        DecimalForm{"NegativeBelowOne", {"-0.25"}, {"-0.25"}, "-0.25"},
        DecimalForm{"NegativeZero", {"-0.00"}, {"0.00"}, "0.00"},
        DecimalForm{"PointFirst", {".5"}, {"0.5"}, "0.5"},
        DecimalForm{"MinusThenPointFirst", {"-.75"}, {"-0.75"}, "-0.75"},
        DecimalForm{"PointLastIsWhole", {"5."}, {"5"}, "5"},
        DecimalForm{"PointLastAmongDecimals", {"5.", "0.25"}, {"5.00", "0.25"}, "5.25"},
        DecimalForm{"LeadingZeros", {"007.50"}, {"7.50"}, "7.50"},
        DecimalForm{"WholeAmongDecimals", {"3", "0.5"}, {"3.0", "0.5"}, "3.5"},
        // d is the most places any weight has: 1.5 + 0.25 + 2 - 0.125.
        DecimalForm{"MixedPlaces",
                    {"1.5", ".25", "2", "-0.125"},
                    {"1.500", "0.250", "2.000", "-0.125"},
                    "3.625"},
        // The most places come first, or in the middle: the later, fewer, count not.
        DecimalForm{"MostPlacesFirst", {"0.125", "1.5", "2"}, {"0.125", "1.500", "2.000"}, "3.625"},
        DecimalForm{"MostPlacesInTheMiddle",
                    {"1.5", "0.125", "2.25", "3"},
                    {"1.500", "0.125", "2.250", "3.000"},
                    "6.875"},
        DecimalForm{"NineAndOnePlaces",
                    {"0.1", "0.000000001"},
                    {"0.100000000", "0.000000001"},
                    "0.100000001"},
        // The bounds: less than 1073741823, and at least -2147483648.
        DecimalForm{
            "Heaviest", {"1073741822.999999999"}, {"1073741822.999999999"}, "1073741822.999999999"},
        DecimalForm{"Lightest", {"-2147483648.0"}, {"-2147483648.0"}, "-2147483648.0"},
        // Two sums far beyond 32 bits, and beyond a double's 53 bits in billionths.
        DecimalForm{"TotalBeyond32Bits",
                    {"1073741822.5", "1073741822.5", "0.000000001"},
                    {"1073741822.500000000", "1073741822.500000000", "0.000000001"},
                    "2147483645.000000001"},
        DecimalForm{"NegativeTotalBeyond32Bits",
                    {"-2147483647.25", "-2147483647.75"},
                    {"-2147483647.25", "-2147483647.75"},
                    "-4294967295.00"}),
    CaseName());

// A thousand tenths add up to exactly 100, which a sum in double misses.
TEST(DecimalWeights, ManyTenthsSumExactly) {
  constexpr int kTenths = 1000;
  double inDouble = 0;
  for (int i = 0; i < kTenths; ++i) inDouble += 0.1;
  ASSERT_NE(inDouble, 100.0) << "this sum would not show the point";
  // A path of tenths, and heavier edges beside it that never join the tree.
  std::string text = std::to_string(kTenths + 1) + " " + std::to_string(2 * kTenths - 1) + "\n";
  for (int i = 0; i < kTenths; ++i)
    text += std::to_string(i) + " " + std::to_string(i + 1) + " 0.1\n";
  for (int i = 0; i + 2 <= kTenths; ++i) {
    text += std::to_string(i) + " " + std::to_string(i + 2) + " 0.2\n";
  }
  const Finished run = runFile({scratchFile(text, "tenths")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string total = "\nThe total weight of the spanning tree is 100.0";
  ASSERT_GE(run.out.size(), total.size());
  EXPECT_EQ(run.out.substr(run.out.size() - total.size()), total);
}

// --- Files with no "V E" line ----------------------------------------------------

// `text` without its first line that is exactly `line`.
std::string withoutLine(std::string text, const std::string& line) {
  const std::size_t at = text.find("\n" + line + "\n");
  EXPECT_NE(at, std::string::npos) << "no line " << line;
  if (at != std::string::npos) text.erase(at + 1, line.size() + 1);
  return text;
}

struct WithoutHeader {
  const char* name;
  std::string file;  // in examples/
  std::string counts;
  std::vector<std::string> args = {};
};

void PrintTo(const WithoutHeader& c, std::ostream* os) { *os << c.name; }

class NoHeader : public testing::TestWithParam<WithoutHeader> {};

// The same graph with its "V E" line taken out: its vertices are its
// words, as names, so numbers stay as written and names keep their order.
TEST_P(NoHeader, RunsAsTheSameGraphWithIt) {
  const WithoutHeader& c = GetParam();
  const std::string given = fileContent(kExamples + "/" + c.file);
  std::vector<std::string> args = c.args;
  args.push_back(kExamples + "/" + c.file);
  const Finished withHeader = runFile(args);
  ASSERT_EQ(withHeader.exitCode, 0) << withHeader.err;
  const Finished without = runFile({scratchFile(withoutLine(given, c.counts), c.name)});
  EXPECT_EQ(without.exitCode, 0) << without.err;
  EXPECT_EQ(without.err, "");
  EXPECT_EQ(without.out, withHeader.out);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, NoHeader,
    testing::Values(WithoutHeader{"NumberedFromZero", "builtin-graph.txt", "9 14"},
                    WithoutHeader{"NumberedFromOne", "exercise-from-one.txt", "7 11", {"--names"}},
                    WithoutHeader{"Named", "builtin-graph-letters.txt", "9 14"},
                    WithoutHeader{"Decimal", "decimal-weights.txt", "8\n16"}),
    CaseName());

TEST(NoHeader, TheBuiltInGraphWithoutItIsTheBuiltInRunByteForByte) {
  const std::string given = fileContent(kBuiltInFile);
  const std::string path = scratchFile(
      withLineBreaks("# after a comment\n\n" + withoutLine(given, "9 14"), "\r\n"), "no-header");
  const Finished run = runFile({path});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, kBuiltInText);
}

TEST(NoHeader, StartsFromAnyOfItsWords) {
  const Finished run = runFile({"--start", "c", scratchFile("a b 0.5\nb c 1.25\n")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "\nu = c, v = b, weight=1.25\ninMST[b]=0, key[b]=1073741823\nUpdate: key[b]=1.25"
            "\nparent[b]=c"
            "\nu = b, v = a, weight=0.50\ninMST[a]=0, key[a]=1073741823\nUpdate: key[a]=0.50"
            "\nparent[a]=b"
            "\nu = b, v = c, weight=1.25\ninMST[c]=1, key[c]=0.00"
            "\nu = a, v = b, weight=0.50\ninMST[b]=1, key[b]=1.25"
            "b - a\nc - b\n\nThe total weight of the spanning tree is 1.75");
}

// --- Messages that point at the typo ------------------------------------------------

// Where more than one word is a name, none of them made the file read so.
TEST(NamesAgainstV, NoWordIsBlamedWhenSeveralAreNames) {
  const std::string path = scratchFile("3 3\n0 1 1\na b 1\nc 0 1\n", "several-names");
  const Finished run = runFile({path});
  expectRefused(run, "prim-trace-file: " + path + ":1: ",
                {"V is 3, but the edges name 5 vertices: 0, 1, a, b, c"});
  EXPECT_EQ(run.err.find("made the file read with names"), std::string::npos) << run.err;
}

// --- Examples ------------------------------------------------------------------

const char* const kExampleFiles[] = {
    "builtin-graph.txt",     "builtin-graph-letters.txt", "tie.txt",
    "two-pieces.txt",        "negative-weights.txt",      "loops-and-parallel.txt",
    "exercise-from-one.txt", "decimal-weights.txt",       "edge-list-from-one.txt",
    "triangle.txt"};

class Example : public testing::TestWithParam<const char*> {};

// An example says its weight, and the options it is run with, in its comment.
TEST_P(Example, PrintsTheTotalWorkedOutByHandInItsComment) {
  const std::string path = kExamples + "/" + GetParam();
  const std::string text = fileContent(path);
  std::smatch weight;
  ASSERT_TRUE(std::regex_search(text, weight,
                                std::regex("# total weight of the tree: (-?[0-9]+(\\.[0-9]+)?)\n")))
      << path << " does not give its tree's weight";
  std::vector<std::string> args;
  std::smatch options;
  if (std::regex_search(text, options, std::regex("# run with: (--[a-z]+)\n"))) {
    args.push_back(options[1]);
  }
  args.push_back(path);
  const Finished run = runFile(args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::string total = "\nThe total weight of the spanning tree is " + weight[1].str();
  ASSERT_GE(run.out.size(), total.size());
  EXPECT_EQ(run.out.substr(run.out.size() - total.size()), total);
}

INSTANTIATE_TEST_SUITE_P(Files, Example, testing::ValuesIn(kExampleFiles),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return testNameOf(info.param);
                         });

TEST(Example, EveryExampleFileIsTested) {
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(kExamples)) {
    if (entry.path().extension() == ".txt") found.insert(entry.path().filename().string());
  }
  EXPECT_EQ(found, std::set<std::string>(std::begin(kExampleFiles), std::end(kExampleFiles)));
}

// The exercise numbered from 1, by hand: 1-4 (5), 4-6 (6), 1-2 (7), 2-5 (7), 5-3 (5), 5-7 (9).
TEST(Example, TheExerciseFromOneGivesItsHandWorkedTree) {
  const Finished run = runFile({"--names", kExamples + "/exercise-from-one.txt"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("1 - 2\n5 - 3\n1 - 4\n2 - 5\n4 - 6\n5 - 7\n"
                         "\nThe total weight of the spanning tree is 39"),
            std::string::npos)
      << run.out;
}

// The README's triangle, by hand: from 0, 0-1 (1) and then 1-2 (2), which lowers 2's key
// from 4; from 2, 2-1 (2) and then 1-0 (1), which lowers 0's key from 4.
TEST(Example, TheTriangleGivesItsHandWorkedTreeFromEitherEnd) {
  const std::string path = kExamples + "/triangle.txt";
  const Finished fromZero = runFile({path});
  EXPECT_EQ(fromZero.exitCode, 0) << fromZero.err;
  EXPECT_NE(fromZero.out.find("key[0]=00 - 1\n1 - 2\n\nThe total weight of the spanning tree is 3"),
            std::string::npos)
      << fromZero.out;
  const Finished fromTwo = runFile({"--start", "2", path});
  EXPECT_EQ(fromTwo.exitCode, 0) << fromTwo.err;
  EXPECT_EQ(fromTwo.out.rfind("\nu = 2, v = 1, weight=2\n", 0), 0u) << fromTwo.out;
  EXPECT_NE(fromTwo.out.find("key[2]=01 - 0\n2 - 1\n\nThe total weight of the spanning tree is 3"),
            std::string::npos)
      << fromTwo.out;
}

// The textbook's layout with two places, in every mode: the total to two places.
TEST(Example, TheDecimalExampleRunsInEveryModeWithItsTotalToTwoPlaces) {
  const std::string path = kExamples + "/decimal-weights.txt";
  const Finished trace = runFile({path});
  EXPECT_EQ(trace.exitCode, 0) << trace.err;
  EXPECT_NE(trace.out.find("\nu = 0, v = 1, weight=0.42\ninMST[1]=0, key[1]=1073741823"),
            std::string::npos)
      << trace.out;
  EXPECT_NE(trace.out.find("key[6]=0.362 - 1\n0 - 2\n1 - 3\n3 - 4\n4 - 5\n3 - 6\n6 - 7\n"
                           "\nThe total weight of the spanning tree is 1.67"),
            std::string::npos)
      << trace.out;
  // The tree is the one minimum tree, from any start.
  const Finished fromSeven = runFile({"--start", "7", path});
  EXPECT_EQ(fromSeven.exitCode, 0) << fromSeven.err;
  EXPECT_NE(fromSeven.out.find("\nThe total weight of the spanning tree is 1.67"),
            std::string::npos);
  const Finished finished = runFile({"--dot", path});
  EXPECT_EQ(finished.exitCode, 0) << finished.err;
  EXPECT_NE(finished.out.find("total weight 1.67"), std::string::npos) << finished.out;
  // Step 2: 0's entry left the queue, and its list's first entry lowered 1's key to 0.42.
  const Finished step = runFile({"--dot=1", path});
  EXPECT_EQ(step.exitCode, 0) << step.err;
  EXPECT_NE(step.out.find("weight=0.42"), std::string::npos) << step.out;
  EXPECT_NE(step.out.find("total 0.00"), std::string::npos) << step.out;
  const Finished page = runFile({"--html", path});
  if (page.exitCode == 2 && page.err.find("not on PATH") != std::string::npos) {
    GTEST_SKIP() << "no neato for --html: " << page.err;
  }
  EXPECT_EQ(page.exitCode, 0) << page.err;
  EXPECT_NE(page.out.find("1.67"), std::string::npos);
  EXPECT_NE(page.out.find("weight=0.42"), std::string::npos);
}

// No "V E" line, numbered from 1 as written: 1-2 (3), 2-3 (2), 3-4 (1), 3-5 (4), 4-6 (7).
TEST(Example, TheEdgeListGivesItsHandWorkedTree) {
  const Finished run = runFile({kExamples + "/edge-list-from-one.txt"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.rfind("\nu = 1, v = 2, weight=3\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("1 - 2\n2 - 3\n3 - 4\n3 - 5\n4 - 6\n"
                         "\nThe total weight of the spanning tree is 17"),
            std::string::npos)
      << run.out;
}

}  // namespace
