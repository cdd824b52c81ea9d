// The slides of prim-trace-file --beamer, --beamer=entries and
// --beamer=ask, as a reader gets them: each document is compiled by pdflatex, its pages counted by
// pdfinfo and read back by pdftotext (poppler-utils):
//  - the built-in run gives 43 pages (step 0, 41 steps, the finished tree)
//    and 15 (step 0, 13 entries taken, the tree), and step 27's page holds
//    its trace line and its queue;
//  - examples/tie.txt, worked out by hand, overlay by overlay: the
//    position, trace lines and queue of a few, and the overlays on which
//    its stale entry is struck through;
//  - names with '_' and a file name full of LaTeX's special characters
//    compile, and print as they are; the file name in the title prints
//    character for character (no ligature, UTF-8 as itself, \xHH for the
//    rest), a long one cut in the middle;
//  - a walk too long for its slide goes on over more slides, each step on
//    one of them;
//  - runs too long, graphs too large and queues too long for a slide are
//    refused in one line;
//  - --beamer=ask of the built-in run gives 28 pages, each entry's slide
//    after one that asks which entry leaves next, and holds no answer: no
//    entry has left, the queue in the order pushed (worked out by hand, as
//    for examples/tie.txt);
//  - a sheet and a slide take the same graphs at most, and refuse larger
//    ones in one line that names the size and the limit;
//  - the built-in run reads from the back row: the picture spans 40% of
//    the slide's width at least, its words 6 pt tall at least, as
//    pdftotext -bbox measures them.
// Every compile's log holds no overfull box: nothing runs off a slide.
// LargestSlides compiles the largest run allowed, 300 pages, in minutes;
// the rest takes a few seconds a compile.
// Skipped, with the reason, where pdflatex or poppler-utils is missing.
#include <gtest/gtest.h>

#include <algorithm>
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
  std::string log;  // pdflatex's
  std::string pdf;  // its path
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
  c.pdf = pdf;
  // A hang guard only: the largest document takes minutes on a busy machine.
  ChildProcess pdflatex({kPdflatex, "-interaction=nonstopmode", "-halt-on-error",
                         "-output-directory=" + folderOf(tex), tex},
                        Input::Empty, Output::Pipe);
  const Finished latex = pdflatex.finish(std::chrono::minutes(15));
  EXPECT_EQ(latex.exitCode, 0) << latex.out.substr(latex.out.size() > 3000 ? latex.out.size() - 3000
                                                                           : 0);
  c.log = fileContent(tex.substr(0, tex.rfind('.')) + ".log");
  // A box too wide for its line or a column too tall for its slide.
  const std::size_t overfull = c.log.find("Overfull");
  EXPECT_EQ(overfull, std::string::npos)
      << c.log.substr(overfull == std::string::npos ? 0 : overfull, 300);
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

// A word as pdftotext -bbox places it on its page, in points from the top left.
struct Word {
  double left, top, right, bottom;
  std::string text;
  double height() const { return bottom - top; }
};

// Every page's words, and the pages' width.
struct Placed {
  double width = 0;
  std::vector<std::vector<Word>> pages;
};

Placed placedWords(const std::string& pdf) {
  Placed placed;
  const std::string html = runToEnd({kPdftotext, "-bbox", pdf, "-"}, Input::Empty).out;
  const std::regex tag(
      "<page width=\"([0-9.]+)\"|<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
      "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
  for (std::sregex_iterator at(html.begin(), html.end(), tag), end; at != end; ++at) {
    const std::smatch& m = *at;
    if (m[1].matched) {
      placed.width = std::stod(m[1]);
      placed.pages.emplace_back();
    } else if (!placed.pages.empty()) {
      placed.pages.back().push_back(
          {std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), m[6]});
    }
  }
  return placed;
}

// The picture's words on a slide: below the title, left of the text column
// (0.6 of the text width, from a margin of 1 cm: 266 pt from the left).
constexpr double kBelowTitle = 30;
constexpr double kPictureRight = 268;
bool inPicture(const Word& w) { return w.top > kBelowTitle && w.right < kPictureRight; }

// A page's words in the order they are set, line by line (pdftotext -raw):
// what a list on two lines says, in its order.
std::string rawWords(const Compiled& c, std::size_t page) {
  const std::string n = std::to_string(page);
  return words(runToEnd({kPdftotext, "-raw", "-f", n, "-l", n, c.pdf, "-"}, Input::Empty).out);
}

// Why the slides cannot be compiled and read back here; empty where they can.
std::string missingTool() {
  if (kPdflatex.empty()) return "pdflatex is missing (Debian: texlive-latex-recommended)";
  if (kPdfinfo.empty() || kPdftotext.empty()) {
    return "pdfinfo or pdftotext is missing (Debian: poppler-utils)";
  }
  return "";
}

class Slides : public testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = missingTool(); !missing.empty()) GTEST_SKIP() << missing;
  }
};

// A star: centre 0, and leaf i joined to it with weight i.
std::string starText(int leaves) {
  std::string text = std::to_string(leaves + 1) + " " + std::to_string(leaves) + "\n";
  for (int i = 1; i <= leaves; ++i)
    text += "0 " + std::to_string(i) + " " + std::to_string(i) + "\n";
  return text;
}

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

// Read from the back row: on every page the picture spans at least 40% of
// the slide's width, each of its names, weights and keys is at least 6 pt
// tall as pdftotext measures it, and the column's queue and trace lines
// keep \scriptsize's typewriter, 4.9 pt (its legend, \tiny, 5.3 pt).
void expectReadableFromAfar(const Compiled& c) {
  const Placed placed = placedWords(c.pdf);
  ASSERT_EQ(placed.pages.size(), c.pages.size());
  for (std::size_t page = 0; page < placed.pages.size(); ++page) {
    double left = placed.width, right = 0;
    for (const Word& w : placed.pages[page]) {
      if (w.top <= kBelowTitle) continue;
      if (inPicture(w)) {
        left = std::min(left, w.left);
        right = std::max(right, w.right);
        EXPECT_GE(w.height(), 6.0) << "page " << page + 1 << ": " << w.text;
      } else {
        EXPECT_GE(w.height(), 4.8) << "page " << page + 1 << ": " << w.text;
      }
    }
    EXPECT_GE(right - left, 0.4 * placed.width) << "page " << page + 1;
  }
}

TEST_F(Slides, BuiltInRunReadsFromTheBackRow) {
  expectReadableFromAfar(compile({"--beamer=entries", kBuiltIn}));
}

// The built-in run's entries, worked out by hand: (0, 0) pushes (4, 1) and
// (8, 7); (4, 1) pushes (8, 2); (8, 2) pushes (7, 3), (2, 8) and (4, 5);
// (2, 8) pushes (6, 6) and (7, 7); (4, 5) pushes (10, 4) and (2, 6); (2, 6)
// pushes (1, 7); 7 walks in vain; (6, 6) is stale; (7, 3) pushes (9, 4);
// (7, 7) and (8, 7) are stale; 4 joins with (9, 4), and (10, 4) is stale.
const std::vector<std::string> kBuiltInEntries = {"(0, 0)", "(4, 1)", "(8, 2)", "(2, 8)", "(4, 5)",
                                                  "(2, 6)", "(1, 7)", "(6, 6)", "(7, 3)", "(7, 7)",
                                                  "(8, 7)", "(9, 4)", "(10, 4)"};

// Ask, then tell: step 0, then for each entry a slide that asks which entry
// leaves next, without the answer, and the entry's own slide, which gives
// it; then the finished tree: 2 x 13 + 2 pages.
TEST_F(Slides, BuiltInRunAskIs28PagesEachQuestionBeforeItsAnswer) {
  const Compiled c = compile({"--beamer=ask", kBuiltIn});
  ASSERT_EQ(c.pages.size(), 28u);
  expectHolds(c, 1, {"step 0 of 41", "(0, 0)"});
  const std::string question = "Which entry leaves the queue next?";
  for (std::size_t k = 1; k <= kBuiltInEntries.size(); ++k) {
    const std::string entry = "entry " + std::to_string(k) + " of 13";
    const std::string asked = words(c.pages[2 * k - 1]);
    expectHolds(c, 2 * k, {entry + " to take, at step", question, "queue, in the order pushed:"});
    // No answer: no entry has left, and the queue is not in the order they leave.
    EXPECT_EQ(asked.find("left the queue"), std::string::npos) << asked;
    EXPECT_EQ(asked.find("least entry first"), std::string::npos) << asked;
    expectHolds(c, 2 * k + 1, {entry + " taken, step", kBuiltInEntries[k - 1] + " left the queue"});
    EXPECT_EQ(words(c.pages[2 * k]).find(question), std::string::npos);
  }
  // Before the 6th entry, the queue as pushed: its least, (2, 6), comes last.
  expectHolds(c, 12, {"entry 6 of 13 to take, at step 16 of 41"});
  EXPECT_NE(rawWords(c, 12).find("pushed: (8, 7) (7, 3) (6, 6) (7, 7) (10, 4) (2, 6) "),
            std::string::npos)
      << rawWords(c, 12);
  expectHolds(c, 28, {"the finished tree", "The total weight of the spanning tree is 37"});
  expectReadableFromAfar(c);
}

// examples/tie.txt asked: before its 2nd entry the queue holds (5, 2), pushed
// first, and (5, 1), which leaves first.
TEST_F(Slides, TieAskShowsTheQueueAsPushed) {
  const Compiled c = compile({"--beamer=ask", kTie});
  ASSERT_EQ(c.pages.size(), 2u * 5u + 2u);
  expectHolds(c, 4, {"entry 2 of 5 to take, at step 2 of 10"});
  EXPECT_NE(rawWords(c, 4).find("pushed: (5, 2) (5, 1) "), std::string::npos) << rawWords(c, 4);
  expectHolds(c, 5, {"entry 2 of 5 taken, steps 3 to 4 of 10", "(5, 1) left the queue"});
  expectHolds(c, 10, {"entry 5 of 5 to take, at step 8 of 10", "(5, 2)"});
  expectHolds(c, 11, {"(5, 2) left the queue, stale"});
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
  EXPECT_NE(c.source.find("\\only<7-9>{\\stale{\\mbox{\\ttfamily (5, 2)}}"), std::string::npos);
  EXPECT_NE(c.source.find("\\only<2-6>{\\mbox{\\ttfamily (5, 2)}"), std::string::npos);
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

// The built-in run with the edges queue (pushes and drops as in
// tests/run_record_test.cpp): 34 steps, step 0 and the tree. At step 24
// 6-8 is dropped; 1-7, pushed at step 5, waits from overlay 6, struck
// through once 7 joins (step 6, overlay 7), to its drop at step 33.
TEST_F(Slides, EdgesQueueEveryStepByHand) {
  const Compiled c = compile({"--beamer", "--queue=edges", kBuiltIn});
  EXPECT_EQ(c.pages.size(), 36u);
  expectHolds(c, 1,
              {"step 0 of 34", "0 starts the tree, and the queue of edges is empty", "empty"});
  expectHolds(
      c, 25,
      {"step 24 of 34", "6-8 6 leaves the queue and is dropped: 6 and 8 are both in the tree.",
       // the queue, each entry on its own: pdftotext reads a broken line in its own order
       "Drop: 6 - 8, weight=6", "7-8 7", "2-3 7", "1-2 8", "5-4 10", "1-7 11", "5-3 14",
       "struck through: an edge to drop"});
  expectHolds(c, 36, {"the finished tree", "The total weight of the spanning tree is 37"});
  EXPECT_NE(c.source.find("\\only<6>{\\mbox{\\ttfamily 1{-}7 11}\\hspace{0.7em plus 0.3em}}"
                          "\\only<7-33>{\\stale{\\mbox{\\ttfamily 1{-}7 11}}"),
            std::string::npos);
}

// The same, a slide an entry: the start's walk (steps 1 and 2, by no
// entry), then the 14 edges taken, the 7th of them 6-8, dropped at step 24.
TEST_F(Slides, EdgesQueueEveryEntryByHand) {
  const Compiled c = compile({"--beamer=entries", "--queue=edges", kBuiltIn});
  EXPECT_EQ(c.pages.size(), 17u);
  expectHolds(c, 2, {"steps 1 to 2 of 34", "0 starts the tree, and its list is walked."});
  EXPECT_EQ(words(c.pages[1]).find(" taken,"), std::string::npos) << c.pages[1];
  expectHolds(
      c, 3,
      {"entry 1 of 14 taken, steps 3 to 5 of 34",
       "0-1 4 left the queue: 1 joined the tree with it, weight 4, and its list is walked."});
  expectHolds(c, 9,
              {"entry 7 of 14 taken, step 24 of 34",
               "6-8 6 left the queue and was dropped: both its ends are in the tree."});
}

// The built-in run with the indexed queue, a slide an entry: 9 entries,
// step 0 and the tree. The 4th, (2, 8), walks 8 at steps 10 to 12 and
// decreases 7's key in place to 7; 7's entry is (8, 7) on overlays 2 to 4,
// (7, 7) on 5 and 6, and (1, 7) from 7, after 6's walk.
TEST_F(Slides, IndexedQueueEveryEntryByHand) {
  const Compiled c = compile({"--beamer=entries", "--queue=indexed", kBuiltIn});
  EXPECT_EQ(c.pages.size(), 11u);
  expectHolds(c, 5,
              {"entry 4 of 9 taken, steps 10 to 12 of 28",
               "(2, 8) left the queue: 8 joined the tree with weight 2, and its list is walked.",
               "Decrease: key[7]=7", "parent[7]=8", "(4, 5) (6, 6) (7, 3)", "(7, 7)"});
  EXPECT_NE(c.source.find("\\only<2-4>{\\mbox{\\ttfamily (8, 7)}"), std::string::npos);
  EXPECT_NE(c.source.find("\\only<5-6>{\\mbox{\\ttfamily (7, 7)}"), std::string::npos);
  EXPECT_EQ(c.source.find("\\stale{"), std::string::npos) << "nothing is ever stale";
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

// The widest words a graph file allows: 60 vertices named by 30 W's (the
// widest letter) and two digits, 32 bytes, and weights of ten digits and
// nine places. 0 is a hub of `spokes` edges, `spokes` to 59 a path; the
// other edges are copies of these, each of the same weight, which lower no
// key. So every vertex is pushed once, no entry is stale, and the run walks
// each edge from both ends: 2E steps, and one entry taken for each vertex.
std::string widestText(int spokes, int edges) {
  const auto name = [](int x) {
    return std::string(30, 'W') + (x < 10 ? "0" : "") + std::to_string(x);
  };
  std::vector<std::pair<int, int>> tree;
  for (int leaf = 1; leaf <= spokes; ++leaf) tree.emplace_back(0, leaf);
  for (int x = spokes; x < 59; ++x) tree.emplace_back(x, x + 1);
  std::string text;
  for (int e = 0; e < edges; ++e) {
    const std::size_t t = static_cast<std::size_t>(e) % tree.size();
    const std::string places = std::to_string(999999999 - t);
    text += name(tree[t].first) + " " + name(tree[t].second) + " 10737418" +
            std::to_string(10 + t % 12) + "." + places + "\n";
  }
  return text;
}

// A star of 12 leaves: 0 walks its 12 edges (steps 1 to 12), then each leaf
// leaves the queue, least first, and walks its one edge back (13 to 24):
// 13 entries, and the walk of 12 steps, in smaller type, on one slide.
TEST_F(Slides, TwelveLeafStarWalksOnOneSlide) {
  const Compiled c = compile({"--beamer=entries", scratchFile(starText(12), "star")});
  EXPECT_EQ(c.pages.size(), 15u);
  expectHolds(c, 2,
              {"entry 1 of 13 taken, steps 1 to 12 of 24", "u = 0, v = 1, weight=1",
               "u = 0, v = 12, weight=12", "(1, 1)", "(12, 12)"});
  expectHolds(c, 14, {"entry 13 of 13 taken, step 24 of 24", "u = 12, v = 0, weight=12", "empty"});
}

// A star of 59 leaves: the centre's walk of 59 steps is too long for one
// slide, and goes on over the next; the slides of entry 1 hold each of its
// steps once, in order, and name them "steps A to B", each part starting
// where the last ended. The leaves' 59 walks follow, one slide each.
TEST_F(Slides, AWalkTooLongForItsSlideGoesOnOverMoreSlides) {
  const Compiled c = compile({"--beamer=entries", scratchFile(starText(59), "star")});
  const std::regex part("entry 1 of 60 taken, steps? ([0-9]+)(?: to ([0-9]+))? of 118");
  std::vector<int> parts;  // the page of each part
  long next = 1;           // the first step of the next part
  for (std::size_t page = 0; page < c.pages.size(); ++page) {
    const std::string said = words(c.pages[page]);
    std::smatch found;
    if (!std::regex_search(said, found, part)) continue;
    parts.push_back(static_cast<int>(page));
    EXPECT_EQ(std::stol(found[1]), next) << said;
    next = (found[2].matched ? std::stol(found[2]) : std::stol(found[1])) + 1;
    for (int leaf = 1; leaf <= 59; ++leaf) {
      const bool shown = leaf >= std::stol(found[1]) && leaf < next;
      const std::string step =
          "u = 0, v = " + std::to_string(leaf) + ", weight=" + std::to_string(leaf) + " ";
      EXPECT_EQ(said.find(step) != std::string::npos, shown)
          << "page " << page + 1 << ", step " << leaf;
    }
  }
  EXPECT_GT(parts.size(), 1u);
  EXPECT_EQ(next, 60);
  ASSERT_FALSE(parts.empty());
  EXPECT_EQ(parts.front(), 1);
  EXPECT_EQ(parts.back() - parts.front() + 1, static_cast<int>(parts.size()));  // one after another
  // Step 0, the parts, 59 leaves and the finished tree.
  EXPECT_EQ(c.pages.size(), 1 + parts.size() + 59 + 1);
}

// The file's name in the title, as pdftotext reads it back.
struct Title {
  const char* name;
  std::string fileName;  // of the graph file, before "-N.txt"
  std::string shown;     // how the title shows that part
};

void PrintTo(const Title& c, std::ostream* os) { *os << c.name; }

class Titles : public testing::TestWithParam<Title> {
 protected:
  void SetUp() override {
    if (const std::string missing = missingTool(); !missing.empty()) GTEST_SKIP() << missing;
  }
};

TEST_P(Titles, PrintCharacterForCharacter) {
  const Title& t = GetParam();
  const std::string file = scratchFile(fileContent(kTie), t.fileName);
  const std::string base = file.substr(file.rfind('/') + 1);
  const Compiled c = compile({"--beamer", file});
  ASSERT_FALSE(c.pages.empty());
  const std::string title = c.pages[0].substr(0, c.pages[0].find('\n'));
  EXPECT_EQ(title,
            "Prim\u2019s algorithm on " + t.shown + base.substr(t.fileName.size()) + ", from 0");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Titles,
    testing::Values(
        // Typewriter joins << >> ,, !` ?` '' and -- into one character each.
        Title{"NoLigatures", "lig<<a>>b,,c!`d?`e''f---g", "lig<<a>>b,,c!`d?`e''f---g"},
        Title{"Dashes", "--x a-b", "--x a-b"},
        // é as itself; 0xFF is no UTF-8, and the fonts have no 中 (E4 B8 AD).
        Title{"Utf8", "caf\xC3\xA9-\xFF-\xE4\xB8\xAD", "caf\xC3\xA9-\\xFF-\\xE4\\xB8\\xAD"}),
    CaseName());

// A name of 250 characters would run far off the slide: with a start of one
// character, the title keeps 38 of the name, 18 of its start, "..." and 17
// of its end, on the title's one line.
TEST_F(Slides, ALongFileNameIsCutInTheMiddle) {
  const std::string file = scratchFile(fileContent(kTie), std::string(240, 'n') + "_end");
  const std::string base = file.substr(file.rfind('/') + 1);
  const Compiled c = compile({"--beamer", file});
  ASSERT_FALSE(c.pages.empty());
  const std::string title = c.pages[0].substr(0, c.pages[0].find('\n'));
  EXPECT_EQ(title, "Prim\u2019s algorithm on " + base.substr(0, 18) + "..." +
                       base.substr(base.size() - 17) + ", from 0");
}

// The largest runs allowed, of the widest words, compile with no overfull
// box: every step of 60 vertices and 149 edges, 298 steps (300 positions,
// the most a document holds, and the finished tree over more slides), and
// every entry of 150 edges, its walks going on over more slides. Each page's
// column is fitted on its own, and so is the picture, the same on every
// page: these cover the widest picture, the longest queue a slide takes
// (10 entries, pushed by the hub), the longest walks and the largest tree.
// Minutes of pdflatex.
TEST(LargestSlides, WidestWordsAtTheLimitsCompileWithoutAnOverfullBox) {
  if (const std::string missing = missingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const Compiled steps = compile({"--beamer", scratchFile(widestText(10, 149), "widest")});
  ASSERT_GE(steps.pages.size(), 300u);
  expectHolds(steps, 1, {"step 0 of 298"});
  expectHolds(steps, 299, {"step 298 of 298"});
  expectHolds(steps, 300, {"the finished tree"});
  expectHolds(steps, steps.pages.size(), {"The total weight of the spanning tree is"});
  const Compiled entries =
      compile({"--beamer=entries", scratchFile(widestText(10, 150), "widest")});
  ASSERT_GE(entries.pages.size(), 62u);
  expectHolds(entries, 2, {"entry 1 of 60 taken, step"});
  expectHolds(entries, entries.pages.size(), {"The total weight of the spanning tree is"});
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
// 151 edges: one more than a slide or a sheet draws.
const std::string kManyEdges = scratchFile(graphFileText(40, randomConnectedEdges(40, 151, 5)));
// 151 entries taken, each with its walk: 17 vertices each of whose joining
// lowers the key of every one after it (136 edges, 136 pushes), and 14
// leaves on the last (14 pushes), with the start's entry: 2 x 151 + 2
// overlays to ask, 153 of entries.
std::string fallingKeysWithLeaves() {
  std::vector<WeightedEdge> edges;
  for (int u = 0; u < 17; ++u) {
    for (int v = u + 1; v < 17; ++v) edges.push_back({u, v, 100 - u * 7 + v});
  }
  for (int leaf = 17; leaf < 31; ++leaf) edges.push_back({16, leaf, 1});
  return scratchFile(graphFileText(31, edges));
}
const std::string kManyEntries = fallingKeysWithLeaves();
// A hub of 59 spokes, of the widest words: 59 entries of 56 characters in
// the queue at once, more than a slide can hold.
const std::string kWideQueue = scratchFile(widestText(59, 59), "hub");

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSlides,
    testing::Values(
        Refusal{
            "UnknownValue", {"--beamer=steps", kTie}, "expected entries or ask, or --beamer alone"},
        Refusal{"UnknownValueBeforeTheFile",
                {"--beamer=x", kExamples + "/no-such-file.txt"},
                "found \"x\""},
        Refusal{"OverThreeHundredPositions",
                {"--beamer", kLongRun},
                "more than 300 positions, the most a document holds; --beamer=entries"},
        Refusal{"OverThreeHundredOverlaysToAsk",
                {"--beamer=ask", kManyEntries},
                "more than 300 overlays, the most a document holds; --beamer=entries"},
        Refusal{"TooManyVertices", {"--beamer=entries", kWide}, "at most 60 vertices"},
        // A sheet's picture is a slide's, on paper: the same limits.
        Refusal{"TooManyEdgesToAsk",
                {"--beamer=ask", kManyEdges},
                "has 40 vertices and 151 edges; a slide draws at most 60 vertices and 150 edges"},
        Refusal{"TooManyVerticesForASheet",
                {"--exam", kWide},
                "has 61 vertices and 60 edges; a sheet draws at most 60 vertices and 150 edges"},
        Refusal{"TooManyEdgesForASolution",
                {"--exam=solution", kManyEdges},
                "has 40 vertices and 151 edges; a sheet draws at most 60 vertices and 150 edges"},
        Refusal{"QueueTooLongForASlide", {"--beamer", kWideQueue}, "entries in the queue at step"},
        Refusal{"QueueTooLongForASlideOfEntries",
                {"--beamer=entries", kWideQueue},
                "entries in the queue at step"}),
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
