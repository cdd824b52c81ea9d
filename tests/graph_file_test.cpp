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

#include "bad_files.h"
#include "builtin_run.h"
#include "child_process.h"
#include "programs.h"

namespace {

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
                           return testNameOf(info.param);
                         });

TEST(Example, EveryExampleFileIsTested) {
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(kExamples)) {
    if (entry.path().extension() == ".txt") found.insert(entry.path().filename().string());
  }
  EXPECT_EQ(found, std::set<std::string>(std::begin(kExampleFiles), std::end(kExampleFiles)));
}

}  // namespace
