// prim-trace-file and its graph files: every bad file and bad argument list
// is refused with status 2, nothing on standard output and one line on
// standard error that names the file, the line, what was expected and what
// was found; good files in any of their spellings give the run byte for
// byte; each example prints the total worked out by hand in its comment.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "builtin_run.h"
#include "child_process.h"
#include "programs.h"

namespace {

using namespace std::string_literals;

const std::string kBuiltInText = joined(kBuiltInSteps) + kBuiltInTail;
const std::string kBuiltInFile = kExamples + "/builtin-graph.txt";

void expectRefused(const Finished& run, const std::string& start,
                   const std::vector<std::string>& words) {
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 2) << "ended by signal " << run.signal;
  EXPECT_EQ(run.out, "") << "something was written to standard output";
  EXPECT_EQ(run.err.rfind(start, 0), 0u) << "the message should start with: " << start << "\n"
                                         << run.err;
  ASSERT_FALSE(run.err.empty());
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "not one line:\n" << run.err;
  for (const std::string& word : words) {
    EXPECT_NE(run.err.find(word), std::string::npos) << "lacks " << word << ":\n" << run.err;
  }
}

// --- Bad files ---------------------------------------------------------------

struct BadFile {
  const char* name;
  std::string content;
  int line;  // where the fault lies; 0 for a fault of the file as a whole
  std::vector<std::string> words;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

// Each is the smallest file that shows its fault; the words are worked out
// by hand from the format.
const BadFile kBadFiles[] = {
    {"Empty", "", 0, {"the file is empty", "number of vertices", "\"V E\""}},
    {"ByteOrderMarkAlone", "\xEF\xBB\xBF", 0, {"the file is empty"}},
    {"OnlyComments", "# no graph here\n\n   \n# nor here", 0, {"only comments and blank lines"}},
    {"WordForTheVertexCount", "three 2\n", 1, {"number of vertices", "found \"three\""}},
    {"FractionForTheVertexCount", "2.5 1\n", 1, {"a whole number", "found \"2.5\""}},
    {"HexadecimalVertex", "2 1\n0x1 0 4\n", 2, {"first vertex of edge 1", "found \"0x1\""}},
    {"NulByte", "2 1\n0 \0 4\n"s, 2, {"second vertex of edge 1", "found \"\\x00\""}},
    {"BinaryJunk",
     "\x7F"
     "ELF\x02\x01\x01\x00\xFF 3\n"s,
     1,
     {"number of vertices", "found \"\\x7FELF\\x02\\x01\\x01\\x00\\xFF\""}},
    {"VertexCountBeyondInt", "99999999999 0\n", 1, {"from 1 to 10000000", "found \"99999999999\""}},
    {"NoVertices", "0 0\n", 1, {"number of vertices", "from 1 to 10000000", "found \"0\""}},
    {"TooManyVertices", "10000001 0\n", 1, {"from 1 to 10000000", "found \"10000001\""}},
    {"NegativeEdgeCount", "3 -1\n", 1, {"number of edges", "from 0 to 10000000", "found \"-1\""}},
    {"TooManyEdges", "3 10000001\n", 1, {"number of edges", "found \"10000001\""}},
    {"VerticesNumberedFromOne",
     "3 1\n1 3 4\n",
     2,
     {"second vertex of edge 1", "from 0 to 2", "numbered from 0", "found \"3\""}},
    {"NegativeVertex", "3 2\n0 1 4\n-1 0 4\n", 3, {"first vertex of edge 2", "found \"-1\""}},
    {"WeightTooHeavy",
     "2 1\n0 1 1073741823\n",
     2,
     {"weight of edge 1", "to 1073741822", "found \"1073741823\"", "never join the tree"}},
    {"WeightAboveInt", "2 1\n0 1 2147483648\n", 2, {"found \"2147483648\"", "never join the tree"}},
    {"WeightBelowInt",
     "2 1\n0 1 -2147483649\n",
     2,
     {"from -2147483648 to 1073741822", "found \"-2147483649\""}},
    {"EndsAfterTheVertexCount", "3\n", 0, {"ends after the number of vertices"}},
    {"FewerEdgesThanAnnounced",
     "3 3\n0 1 4\n",
     0,
     {"ends after 1 of the 3 edges that line 1 announces", "2 more edges"}},
    {"EndsInsideAnEdge",
     "3 2\n0 1 4\n1 2\n",
     0,
     {"ends after 1 of the 2 edges", "in the middle of edge 2", "its weight"}},
    {"EdgeInAComment", "2 1\n# 0 1 4\n", 0, {"ends after 0 of the 1 edge"}},
    {"TextAfterTheLastEdge",
     "2 1\n0 1 4\n0 1 5\n",
     3,
     {"end of the file after the 1 edge that line 1 announces", "found \"0\""}},
    {"LongTokenCutShort",
     "2 1\n0 1 " + std::string(100, 'a') + "\n",
     2,
     {"found \"" + std::string(24, 'a') + "\"..."}},
    {"ByteOrderMarkAfterTheStart",
     "2 1\n\xEF\xBB\xBF"
     "0 1 4\n",
     2,
     {"found \"\\xEF\\xBB\\xBF0\""}},
    // Lines are counted by their line feeds; a CR is only whitespace.
    {"LineNumberWithWindowsBreaks", "2 1\r\n\r\n0 1 x\r\n", 3, {"found \"x\""}},
    {"LineNumberAfterComments",
     "# counts\n2 1 # one edge\n\n0 1 # weight missing\n",
     0,
     {"in the middle of edge 1", "its weight"}},
};

class RefusedFile : public testing::TestWithParam<BadFile> {};

TEST_P(RefusedFile, Status2AndOneLineNamingTheFault) {
  const BadFile& c = GetParam();
  const std::string path = scratchFile(c.content, c.name);
  const std::string where =
      c.line > 0 ? path + ":" + std::to_string(c.line) + ": expected " : path + ": ";
  expectRefused(runToEnd({kPrimTraceFile, path}, Input::Empty), "prim-trace-file: " + where,
                c.words);
}

INSTANTIATE_TEST_SUITE_P(Faults, RefusedFile, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFile>& info) {
                           return info.param.name;
                         });

TEST(RefusedFile, MessageEscapesTheFileName) {
  const std::string path = scratchFile("x", "line\nbreak");
  std::string shown = path;
  shown.replace(shown.find('\n'), 1, "\\x0A");
  expectRefused(runToEnd({kPrimTraceFile, path}, Input::Empty),
                "prim-trace-file: " + shown + ":1: expected", {"found \"x\""});
}

struct UnreadableFile {
  const char* name;
  std::string path;
  std::vector<std::string> words;
};

void PrintTo(const UnreadableFile& c, std::ostream* os) { *os << c.name; }

class UnreadableFileRefused : public testing::TestWithParam<UnreadableFile> {};

TEST_P(UnreadableFileRefused, WithTheSystemsReason) {
  const UnreadableFile& c = GetParam();
  if (c.path == "/proc/self/mem" && !std::filesystem::exists(c.path)) {
    GTEST_SKIP() << "no " << c.path << " here";
  }
  expectRefused(runToEnd({kPrimTraceFile, c.path}, Input::Empty),
                "prim-trace-file: " + c.path + ": ", c.words);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFileRefused,
    testing::Values(UnreadableFile{"Missing",
                                   kExamples + "/no-such-file.txt",
                                   {"cannot open the file", "No such file or directory"}},
                    UnreadableFile{"Directory", kExamples, {"is a directory"}},
                    // Opens, but its first read fails (the process's own memory at address 0).
                    UnreadableFile{"ReadFails", "/proc/self/mem", {"cannot read the file"}}),
    [](const testing::TestParamInfo<UnreadableFile>& info) { return info.param.name; });

// --- Arguments ---------------------------------------------------------------

struct BadArguments {
  const char* name;
  std::vector<std::string> args;  // after the program's name
  std::string problem;
};

void PrintTo(const BadArguments& c, std::ostream* os) { *os << c.name; }

class RefusedArguments : public testing::TestWithParam<BadArguments> {};

TEST_P(RefusedArguments, UsageAndStatus2) {
  std::vector<std::string> argv = {kPrimTraceFile};
  argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
  const Finished run = runToEnd(argv, Input::Empty);
  EXPECT_EQ(run.exitCode, 2) << "ended by signal " << run.signal;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("prim-trace-file: " + GetParam().problem, 0), 0u) << run.err;
  EXPECT_NE(run.err.find("\nusage: prim-trace-file "), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Refused, RefusedArguments,
    testing::Values(BadArguments{"NoFile", {}, "no graph file given"},
                    BadArguments{"TwoFiles", {kBuiltInFile, kBuiltInFile}, "one graph file"},
                    BadArguments{"UnknownOption",
                                 {"--frobnicate", kBuiltInFile},
                                 "unknown option \"--frobnicate\""},
                    BadArguments{"UnknownShortOption", {"-x", kBuiltInFile}, "unknown option"},
                    BadArguments{"StandardInputAsTheFile", {"-"}, "\"-\" would be standard input"}),
    [](const testing::TestParamInfo<BadArguments>& info) { return info.param.name; });

TEST(Arguments, DoubleDashEndsTheOptions) {
  expectRefused(runToEnd({kPrimTraceFile, "--", "--help"}, Input::Empty),
                "prim-trace-file: --help: ", {"cannot open the file"});
  const Finished run = runToEnd({kPrimTraceFile, "--", kBuiltInFile}, Input::Empty);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, kBuiltInText);
}

TEST(Arguments, HelpShowsUsageAndFormatOnStandardOutput) {
  const Finished run = runToEnd({kPrimTraceFile, "--help"}, Input::Empty);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.rfind("usage: prim-trace-file ", 0), 0u) << run.out;
  for (const char* word : {"V E", "u v w", "# a comment", "from 0 to V-1", "1073741822"}) {
    EXPECT_NE(run.out.find(word), std::string::npos) << "lacks " << word;
  }
}

TEST(Arguments, VersionIsOneLine) {
  const Finished run = runToEnd({kPrimTraceFile, "--version"}, Input::Empty);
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

std::string withWindowsLineBreaks(std::string text) {
  for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) {
    text.insert(at, 1, '\r');
  }
  return text;
}

// The built-in graph spelt in other ways that the format allows.
std::vector<Spelling> builtInSpellings() {
  const std::string given = fileContent(kBuiltInFile);
  return {
      {"AsGiven", given},
      {"WindowsLineBreaks", withWindowsLineBreaks(given)},
      {"ByteOrderMark", "\xEF\xBB\xBF" + given},
      {"ByteOrderMarkAndWindowsLineBreaks", "\xEF\xBB\xBF" + withWindowsLineBreaks(given)},
      {"ReflowedWithComments",
       "#counts first\n9\n\n\t14#edges\n"
       "0 1 4   0 7 8 # two edges on one line\n"
       "1\n2\n8\n"
       "1 7 11\t2 3 7\v2 8 2\f2 5 4 3 4 9 3 5 14\n"
       "4 5 10 # a comment\r\n"
       "5 6 2\n6 7 1\n6 8 6\n7 8 7"},  // no line break at the end
  };
}

class BuiltInGraphFile : public testing::TestWithParam<Spelling> {};

TEST_P(BuiltInGraphFile, GivesTheBuiltInRunByteForByte) {
  const std::string path = scratchFile(GetParam().content, GetParam().name);
  const Finished run = runToEnd({kPrimTraceFile, path}, Input::Empty);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, kBuiltInText);
}

INSTANTIATE_TEST_SUITE_P(Spellings, BuiltInGraphFile, testing::ValuesIn(builtInSpellings()),
                         [](const testing::TestParamInfo<Spelling>& info) {
                           return info.param.name;
                         });

// --- Examples ------------------------------------------------------------------

const char* const kExampleFiles[] = {"builtin-graph.txt", "tie.txt", "two-pieces.txt",
                                     "negative-weights.txt", "loops-and-parallel.txt"};

class Example : public testing::TestWithParam<const char*> {};

TEST_P(Example, PrintsTheTotalWorkedOutByHandInItsComment) {
  const std::string path = kExamples + "/" + GetParam();
  std::smatch weight;
  const std::string text = fileContent(path);
  ASSERT_TRUE(
      std::regex_search(text, weight, std::regex("# total weight of the tree: (-?[0-9]+)\n")))
      << path << " does not give its tree's weight";
  const Finished run = runToEnd({kPrimTraceFile, path}, Input::Empty);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::string total = "\nThe total weight of the spanning tree is " + weight[1].str();
  ASSERT_GE(run.out.size(), total.size());
  EXPECT_EQ(run.out.substr(run.out.size() - total.size()), total);
}

INSTANTIATE_TEST_SUITE_P(Files, Example, testing::ValuesIn(kExampleFiles),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           name = name.substr(0, name.find('.'));
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

TEST(Example, EveryExampleFileIsTested) {
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(kExamples)) {
    if (entry.path().extension() == ".txt") found.insert(entry.path().filename().string());
  }
  EXPECT_EQ(found, std::set<std::string>(std::begin(kExampleFiles), std::end(kExampleFiles)));
}

}  // namespace
