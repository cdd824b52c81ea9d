// The slides of prim-trace-file --beamer and --beamer=entries, as a reader
// gets them: each document is compiled by pdflatex, its pages counted by
// pdfinfo and read back by pdftotext (poppler-utils):
//  - the built-in run gives 43 pages (step 0, 41 steps, the finished tree)
//    and 15 (step 0, 13 entries taken, the tree), and step 27's page holds
//    its trace line and its queue;
//  - examples/tie.txt, worked out by hand, overlay by overlay: the
//    position, trace lines and queue of a few, and the overlays on which
//    its stale entry is struck through;
//  - names with '_' and a file name full of LaTeX's special characters
//    compile, and print as they are;
//  - runs too long and graphs too large are refused in one line.
// Skipped, with the reason, where pdflatex or poppler-utils is missing.
// Each compile takes a few seconds.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "child_process.h"
#include "programs.h"
#include "test_helpers.h"

namespace {

const std::string kPdflatex = PDFLATEX_EXE;  // empty where missing
const std::string kPdfinfo = PDFINFO_EXE;
const std::string kPdftotext = PDFTOTEXT_EXE;
const std::string kBuiltIn = kExamples + "/builtin-graph.txt";
const std::string kTie = kExamples + "/tie.txt";

Finished runProgram(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {kPrimTraceFile};
  argv.insert(argv.end(), args.begin(), args.end());
  return runToEnd(argv, Input::Empty);
}

// A document compiled: its pages, each as pdftotext reads it.
struct Compiled {
  std::string source;
  std::vector<std::string> pages;
};

std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

Compiled compile(const std::vector<std::string>& args) {
  Compiled c;
  const Finished run = runProgram(args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  c.source = run.out;
  const std::string tex = scratchFile(run.out, "slides");
  const std::string pdf = tex.substr(0, tex.rfind('.')) + ".pdf";
  const Finished latex = runToEnd({kPdflatex, "-interaction=nonstopmode", "-halt-on-error",
                                   "-output-directory=" + folderOf(tex), tex},
                                  Input::Empty);
  EXPECT_EQ(latex.exitCode, 0) << latex.out.substr(latex.out.size() > 3000 ? latex.out.size() - 3000
                                                                           : 0);
  const Finished info = runToEnd({kPdfinfo, pdf}, Input::Empty);
  std::smatch pages;
  if (!std::regex_search(info.out, pages, std::regex("Pages:\\s+([0-9]+)"))) {
    ADD_FAILURE() << "pdfinfo: " << info.out << info.err;
    return c;
  }
  for (int page = 1; page <= std::stoi(pages[1]); ++page) {
    const std::string n = std::to_string(page);
    c.pages.push_back(runToEnd({kPdftotext, "-f", n, "-l", n, pdf, "-"}, Input::Empty).out);
  }
  return c;
}

// pdftotext's text with every run of white space as one space.
std::string words(const std::string& text) {
  return std::regex_replace(text, std::regex("\\s+"), " ");
}

void expectHolds(const Compiled& c, std::size_t page, const std::vector<std::string>& texts) {
  ASSERT_LE(page, c.pages.size());
  const std::string said = words(c.pages[page - 1]);
  for (const std::string& text : texts) {
    EXPECT_NE(said.find(text), std::string::npos) << "page " << page << " lacks " << text << ":\n"
                                                  << said;
  }
}

class Slides : public testing::Test {
 protected:
  void SetUp() override {
    if (kPdflatex.empty())
      GTEST_SKIP() << "pdflatex is missing (Debian: texlive-latex-recommended)";
    if (kPdfinfo.empty() || kPdftotext.empty()) {
      GTEST_SKIP() << "pdfinfo or pdftotext is missing (Debian: poppler-utils)";
    }
  }
};

TEST_F(Slides, BuiltInRunEveryStepIs43PagesAndStep27HoldsItsTraceAndQueue) {
  const Compiled c = compile({"--beamer", kBuiltIn});
  EXPECT_EQ(c.pages.size(), 43u);
  // Step 27 walks 3, which joined with (7, 3), and meets 2, in the tree since step 15.
  expectHolds(
      c, 28,
      {"step 27 of 41", "u = 3, v = 2, weight=7", "inMST[2]=1, key[2]=8", "(7, 7) (8, 7) (10, 4)"});
  expectHolds(c, 1, {"step 0 of 41", "(0, 0)"});
  expectHolds(c, 43, {"the finished tree", "The total weight of the spanning tree is 37", "empty"});
}

TEST_F(Slides, BuiltInRunEveryEntryIs15Pages) {
  const Compiled c = compile({"--beamer=entries", kBuiltIn});
  EXPECT_EQ(c.pages.size(), 15u);
  // The first entry, (0, 0), walks 0's two edges: steps 1 and 2.
  expectHolds(c, 2,
              {"entry 1 of 13 taken, steps 1 to 2 of 41", "u = 0, v = 1, weight=4",
               "u = 0, v = 7, weight=8", "(4, 1) (8, 7)"});
  expectHolds(c, 15, {"the finished tree"});
}

// examples/tie.txt by hand: edges 0-2 (5), 0-1 (5), 1-3 (2), 2-3 (2).
//  1 u0 v2: key 2 = 5     2 u0 v1: key 1 = 5     (5, 1) leaves before (5, 2)
//  3 u1 v0                4 u1 v3: key 3 = 2
//  5 u3 v1                6 u3 v2: key 2 = 2, from 3: (5, 2) turns stale
//  7 u2 v0   8 u2 v3      9 u2 v0   10 u2 v3     (the stale (5, 2) leaves at 9)
// Overlay n is step n - 1; the 12th, the tree.
TEST_F(Slides, TieEveryStepByHand) {
  const Compiled c = compile({"--beamer", kTie});
  EXPECT_EQ(c.pages.size(), 12u);
  expectHolds(c, 1, {"step 0 of 10", "(0, 0)"});
  expectHolds(c, 3,
              {"step 2 of 10", "u = 0, v = 1, weight=5", "inMST[1]=0, key[1]=1073741823",
               "Update: key[1]=5", "parent[1]=0", "(5, 1) (5, 2)"});
  expectHolds(c, 7, {"step 6 of 10", "Update: key[2]=2", "parent[2]=3", "(2, 2) (5, 2)"});
  expectHolds(c, 11, {"step 10 of 10", "u = 2, v = 3, weight=2", "empty"});
  expectHolds(c, 12, {"0 - 1", "1 - 3", "3 - 2", "The total weight of the spanning tree is 9"});
  // (5, 2) waits from step 1 to step 8, stale from step 6: overlays 7 to 9.
  EXPECT_NE(c.source.find("\\only<7-9>{\\stale{\\mbox{(5, 2)}}"), std::string::npos);
  EXPECT_NE(c.source.find("\\only<2-6>{\\mbox{(5, 2)}"), std::string::npos);
}

// Its entries: (0, 0) steps 1-2, (5, 1) 3-4, (2, 3) 5-6, (2, 2) 7-8, (5, 2) stale 9-10.
TEST_F(Slides, TieEveryEntryByHand) {
  const Compiled c = compile({"--beamer=entries", kTie});
  EXPECT_EQ(c.pages.size(), 7u);
  expectHolds(c, 3,
              {"entry 2 of 5 taken, steps 3 to 4 of 10", "(5, 1) left the queue",
               "u = 1, v = 0, weight=5", "u = 1, v = 3, weight=2", "(2, 3) (5, 2)"});
  expectHolds(c, 6,
              {"entry 5 of 5 taken, steps 9 to 10 of 10",
               "(5, 2) left the queue, stale: 2 is in the tree already", "empty"});
}

TEST_F(Slides, NamesAndAFileNameOfLatexCharactersPrintAsTheyAre) {
  const std::string file = scratchFile("3 3\na_1 b_2 4\nb_2 c 2\nc a_1 9\n", "a&b {x}_%#~^$\\ d");
  const Compiled c = compile({"--beamer", file});
  // a_1, b_2 and c each walk two edges, and so does the stale (9, c): 8 steps.
  ASSERT_EQ(c.pages.size(), 2u + 8u);
  const std::string base = file.substr(file.rfind('/') + 1);
  expectHolds(c, 1, {"algorithm on " + base, "(0, a_1)"});
  expectHolds(c, 2, {"u = a_1, v = b_2, weight=4"});
}

// --- Refused -----------------------------------------------------------------

struct Refusal {
  const char* name;
  std::vector<std::string> args;
  std::string words;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RefusedSlides : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedSlides, Status2AndOneLine) {
  const Refusal& c = GetParam();
  const Finished run = runProgram(c.args);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  expectOneLine(run.err);
  EXPECT_NE(run.err.find(c.words), std::string::npos) << run.err;
}

// 60 vertices and 130 edges: more than 300 steps; 61 vertices: too many to draw.
const std::string kLongRun = scratchFile(graphFileText(60, randomConnectedEdges(60, 130, 5)));
const std::string kWide = scratchFile(graphFileText(61, randomConnectedEdges(61, 60, 5)));

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSlides,
    testing::Values(
        Refusal{"UnknownValue", {"--beamer=steps", kTie}, "expected entries, or --beamer alone"},
        Refusal{"UnknownValueBeforeTheFile",
                {"--beamer=x", kExamples + "/no-such-file.txt"},
                "found \"x\""},
        Refusal{"OverThreeHundredPositions",
                {"--beamer", kLongRun},
                "more than 300 positions, the most a document holds; --beamer=entries"},
        Refusal{"TooManyVertices", {"--beamer=entries", kWide}, "at most 60 vertices"}),
    CaseName());

// Of --dot, --html and --beamer, the last one counts; --beamer=entries after --beamer too.
TEST(SlidesOptions, TheLastOneCounts) {
  const Finished slides = runProgram({"--dot=3", "--beamer=entries", kTie});
  ASSERT_EQ(slides.exitCode, 0) << slides.err;
  EXPECT_EQ(slides.out.rfind("% Prim", 0), 0u);
  EXPECT_EQ(runProgram({"--beamer", "--beamer=entries", kTie}).out, slides.out);
  const Finished dot = runProgram({"--beamer", "--dot=3", kTie});
  EXPECT_EQ(dot.out.rfind("graph prim {", 0), 0u);
}

}  // namespace
