// The exam sheets of prim-trace-file, --exam and --exam=solution, as a
// teacher prints them: each document is compiled by pdflatex, its pages
// counted and measured by pdfinfo, and read back by pdftotext
// (poppler-utils), its words with their boxes (-bbox):
//  - one A4 portrait page each, the sheet and the solution laid out alike;
//  - the built-in run's solution, worked out by hand: its 13 entries in
//    order, 4 of them stale, each vertex's key and parent, the tree and its
//    total; the sheet gives the start's entry alone;
//  - every word on either page at least 8 pt, as its box's height says;
//  - names with '_' and the decimal weights of examples/decimal-weights.txt,
//    by hand;
//  - graphs too large, runs too long and pictures too big are refused in
//    one line;
//  - a practice set's sheets and solutions, a graph a page in the order of
//    --graphs, each page that graph's own, one graph's run by hand.
// Skipped, with the reason, where pdflatex or poppler-utils is missing.
// Each compile takes a second or two.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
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
const std::string kDecimal = kExamples + "/decimal-weights.txt";

Finished runProgram(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {kPrimTraceFile};
  argv.insert(argv.end(), args.begin(), args.end());
  return runToEnd(argv, Input::Empty);
}

// A word on the page and its box, in points from the top left.
struct Word {
  double x, y, height;
  std::string text;
};

// A document compiled: pdfinfo's answer, the text and the words of page 1.
struct Compiled {
  std::string info;
  std::string text;  // every run of white space as one space
  std::vector<Word> words;
};

std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// The document that `args` make, compiled: pdfinfo's answer, then the text
// and words of each page, the first first.
std::vector<Compiled> compilePages(const std::vector<std::string>& args) {
  const Finished run = runProgram(args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string tex = scratchFile(run.out, "exam");
  const std::string pdf = tex.substr(0, tex.rfind('.')) + ".pdf";
  const Finished latex = runToEnd({kPdflatex, "-interaction=nonstopmode", "-halt-on-error",
                                   "-output-directory=" + folderOf(tex), tex},
                                  Input::Empty);
  EXPECT_EQ(latex.exitCode, 0) << latex.out.substr(latex.out.size() > 3000 ? latex.out.size() - 3000
                                                                           : 0);
  const std::string info = runToEnd({kPdfinfo, pdf}, Input::Empty).out;
  std::smatch count;
  const int pages =
      std::regex_search(info, count, std::regex("Pages: +([0-9]+)")) ? std::stoi(count[1]) : 1;
  std::vector<Compiled> compiled;
  const std::regex word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" "
      "yMax=\"([0-9.]+)\">([^<]*)</word>");
  for (int page = 1; page <= pages; ++page) {
    Compiled c;
    c.info = info;
    const std::string p = std::to_string(page);
    c.text =
        std::regex_replace(runToEnd({kPdftotext, "-f", p, "-l", p, pdf, "-"}, Input::Empty).out,
                           std::regex("\\s+"), " ");
    const std::string boxes =
        runToEnd({kPdftotext, "-bbox", "-f", p, "-l", p, pdf, "-"}, Input::Empty).out;
    for (std::sregex_iterator at(boxes.begin(), boxes.end(), word), end; at != end; ++at) {
      const double y = std::stod((*at)[2]);
      c.words.push_back({std::stod((*at)[1]), y, std::stod((*at)[3]) - y, (*at)[4]});
    }
    compiled.push_back(std::move(c));
  }
  return compiled;
}

// A document of one page, compiled.
Compiled compile(const std::vector<std::string>& args) {
  std::vector<Compiled> pages = compilePages(args);
  return pages.empty() ? Compiled{} : std::move(pages[0]);
}

// "(4, 1) joins", ... : the rows of the entries' table, by their numbers,
// as pdftotext reads them out, row by row across the tables.
std::map<int, std::string> entryRows(const std::string& text) {
  std::map<int, std::string> rows;
  const std::regex row("(?:^| )([0-9]+) (\\([^()]+, [^()]+\\)) (joins|stale)(?= |$)");
  for (std::sregex_iterator at(text.begin(), text.end(), row), end; at != end; ++at) {
    EXPECT_TRUE(rows.emplace(std::stoi((*at)[1]), (*at)[2].str() + " " + (*at)[3].str()).second)
        << "row " << (*at)[1] << " twice";
  }
  return rows;
}

// Each vertex's row of the vertices' table: "key parent", read from the
// words' boxes: under each "vertex" heading, the words on one line with
// the name, up to the next table.
std::map<std::string, std::string> vertexRows(const Compiled& c) {
  std::map<std::string, std::string> rows;
  std::vector<double> starts;
  double headingY = 0;
  for (const Word& w : c.words) {
    if (w.text == "vertex" && w.height < 8) {  // the heading, not the task's "vertex"
      starts.push_back(w.x);
      headingY = w.y;
    }
  }
  for (const double start : starts) {
    for (const Word& name : c.words) {
      if (std::abs(name.x - start) > 1 || name.y <= headingY + 1) continue;
      std::vector<Word> line;
      for (const Word& w : c.words) {
        if (std::abs(w.y - name.y) < 1.5 && w.x > name.x + 1 && w.x < start + 110)
          line.push_back(w);
      }
      std::sort(line.begin(), line.end(), [](const Word& a, const Word& b) { return a.x < b.x; });
      std::string cells;
      for (const Word& w : line) cells += (cells.empty() ? "" : " ") + w.text;
      rows[name.text] = cells;
    }
  }
  return rows;
}

void expectOneA4PortraitPage(const Compiled& c) {
  EXPECT_NE(c.info.find("Pages:           1\n"), std::string::npos) << c.info;
  std::smatch size;
  ASSERT_TRUE(std::regex_search(c.info, size, std::regex("Page size: +([0-9.]+) x ([0-9.]+) pts")))
      << c.info;
  EXPECT_NEAR(std::stod(size[1]), 595.3, 0.5);
  EXPECT_NEAR(std::stod(size[2]), 841.9, 0.5);
}

// Latin Modern's box is a set fraction of its size: the task's words, at
// 10 pt, tell which.
void expectEveryWordAtLeast8Points(const Compiled& c) {
  const auto run =
      std::find_if(c.words.begin(), c.words.end(), [](const Word& w) { return w.text == "Run"; });
  ASSERT_NE(run, c.words.end());
  const double boxPerPoint = run->height / 10;
  for (const Word& w : c.words) {
    EXPECT_GE(w.height / boxPerPoint, 7.95) << w.text << " at " << w.x << ", " << w.y;
  }
}

class Exam : public testing::Test {
 protected:
  void SetUp() override {
    if (kPdflatex.empty())
      GTEST_SKIP() << "pdflatex is missing (Debian: texlive-latex-recommended)";
    if (kPdfinfo.empty() || kPdftotext.empty()) {
      GTEST_SKIP() << "pdfinfo or pdftotext is missing (Debian: poppler-utils)";
    }
  }
};

// By hand, from 0 (lists in the file's order; the least entry leaves first,
// on equal keys the lower vertex):
//  (0, 0): 1 key 4, 7 key 8            (4, 1): 2 key 8 (7 stays at 8)
//  (8, 2) before (8, 7): 3 key 7, 8 key 2, 5 key 4
//  (2, 8): 6 key 6, 7 key 7            (4, 5): 4 key 10, 6 key 2
//  (2, 6): 7 key 1                     (1, 7): nothing
//  (6, 6) stale   (7, 3): 4 key 9   (7, 7), (8, 7) stale   (9, 4)   (10, 4) stale
const std::map<int, std::string> kBuiltInEntries = {
    {1, "(0, 0) joins"},  {2, "(4, 1) joins"},  {3, "(8, 2) joins"},  {4, "(2, 8) joins"},
    {5, "(4, 5) joins"},  {6, "(2, 6) joins"},  {7, "(1, 7) joins"},  {8, "(6, 6) stale"},
    {9, "(7, 3) joins"},  {10, "(7, 7) stale"}, {11, "(8, 7) stale"}, {12, "(9, 4) joins"},
    {13, "(10, 4) stale"}};

TEST_F(Exam, BuiltInSolutionByHand) {
  const Compiled c = compile({"--exam=solution", kBuiltIn});
  expectOneA4PortraitPage(c);
  EXPECT_EQ(entryRows(c.text), kBuiltInEntries) << c.text;
  const std::map<std::string, std::string> vertices = {{"0", "0 -1"}, {"1", "4 0"}, {"2", "8 1"},
                                                       {"3", "7 2"},  {"4", "9 3"}, {"5", "4 2"},
                                                       {"6", "2 5"},  {"7", "1 6"}, {"8", "2 2"}};
  EXPECT_EQ(vertexRows(c), vertices);
  // The tree in the order its vertices joined it.
  EXPECT_NE(c.text.find("The tree’s edges: 0 - 1 (4), 1 - 2 (8), 2 - 8 (2), 2 - 5 (4), 5 - 6 (2), "
                        "6 - 7 (1), 2 - 3 (7), 3 - 4 (9) Total weight: 37"),
            std::string::npos)
      << c.text;
  EXPECT_NE(c.text.find("builtin-graph.txt, from 0"), std::string::npos);
  expectEveryWordAtLeast8Points(c);
}

TEST_F(Exam, BuiltInSheetGivesTheStartsEntryAloneAndIsLaidOutAsTheSolution) {
  const Compiled sheet = compile({"--exam", kBuiltIn});
  expectOneA4PortraitPage(sheet);
  // One row per entry taken, numbered; the example row alone filled in.
  const std::map<int, std::string> example = {{1, "(0, 0) joins"}};
  EXPECT_EQ(entryRows(sheet.text), example) << sheet.text;
  for (int row = 2; row <= 13; ++row) {
    EXPECT_NE(sheet.text.find(" " + std::to_string(row) + " "), std::string::npos) << row;
  }
  // No entry but the start's, no stale mark, no key or parent, no tree.
  const std::regex entry("\\([0-9]+, [0-9]+\\)");
  int entries = 0;
  for (std::sregex_iterator at(sheet.text.begin(), sheet.text.end(), entry), end; at != end; ++at) {
    EXPECT_EQ(at->str(), "(0, 0)");
    ++entries;
  }
  EXPECT_EQ(entries, 1);
  for (const auto& [vertex, cells] : vertexRows(sheet)) EXPECT_EQ(cells, "") << vertex;
  EXPECT_EQ(vertexRows(sheet).size(), 9u);
  EXPECT_NE(sheet.text.find("The tree’s edges: Total weight: "), std::string::npos) << sheet.text;
  EXPECT_EQ(sheet.text.find(" 37"), std::string::npos);
  EXPECT_NE(sheet.text.find("Name:"), std::string::npos);
  expectEveryWordAtLeast8Points(sheet);

  // The picture and the tables at the same places on both pages.
  const Compiled solution = compile({"--exam=solution", kBuiltIn});
  const auto placeOf = [](const Compiled& c, const std::string& text) {
    const auto at =
        std::find_if(c.words.begin(), c.words.end(), [&](const Word& w) { return w.text == text; });
    return at == c.words.end() ? std::pair<double, double>{-1, -1}
                               : std::pair<double, double>{at->x, at->y};
  };
  for (const char* text : {"14", "11", "key", "13"}) {
    const auto [x, y] = placeOf(sheet, text);
    const auto [sx, sy] = placeOf(solution, text);
    EXPECT_GE(x, 0) << text;
    EXPECT_NEAR(x, sx, 0.01) << text;
    EXPECT_NEAR(y, sy, 0.01) << text;
  }
}

// By hand, from 0, lists in the file's order:
//  (0.00, 0): 1 .42, 2 .17, 5 .63, 7 .90     (0.17, 2): 1 .25, 3 .49, 6 .72
//  (0.25, 1): 3 .31, 4 .58                   (0.31, 3): 4 .12, 6 .36
//  (0.12, 4): 5 .27, 7 .44                   (0.27, 5): nothing
//  (0.36, 6): 7 .19                          (0.19, 7); then the seven stale ones.
TEST_F(Exam, DecimalWeightsByHand) {
  const Compiled c = compile({"--exam=solution", kDecimal});
  expectOneA4PortraitPage(c);
  const std::map<int, std::string> entries = {
      {1, "(0.00, 0) joins"},  {2, "(0.17, 2) joins"},  {3, "(0.25, 1) joins"},
      {4, "(0.31, 3) joins"},  {5, "(0.12, 4) joins"},  {6, "(0.27, 5) joins"},
      {7, "(0.36, 6) joins"},  {8, "(0.19, 7) joins"},  {9, "(0.42, 1) stale"},
      {10, "(0.44, 7) stale"}, {11, "(0.49, 3) stale"}, {12, "(0.58, 4) stale"},
      {13, "(0.63, 5) stale"}, {14, "(0.72, 6) stale"}, {15, "(0.90, 7) stale"}};
  EXPECT_EQ(entryRows(c.text), entries) << c.text;
  const std::map<std::string, std::string> vertices = {
      {"0", "0.00 -1"}, {"1", "0.25 2"}, {"2", "0.17 0"}, {"3", "0.31 1"},
      {"4", "0.12 3"},  {"5", "0.27 4"}, {"6", "0.36 3"}, {"7", "0.19 6"}};
  EXPECT_EQ(vertexRows(c), vertices);
  EXPECT_NE(c.text.find("0 - 2 (0.17), 2 - 1 (0.25), 1 - 3 (0.31), 3 - 4 (0.12), 4 - 5 (0.27), "
                        "3 - 6 (0.36), 6 - 7 (0.19) Total weight: 1.67"),
            std::string::npos)
      << c.text;
  expectEveryWordAtLeast8Points(c);
}

// a_1 - b_2 (4), b_2 - c (2), c - a_1 (9), from a_1: (4, b_2) joins and
// lowers c to 2; (2, c) joins; (9, c) is stale.
TEST_F(Exam, NamesPrintAsTheyAre) {
  const std::string file = scratchFile("a_1 b_2 4\nb_2 c 2\nc a_1 9\n", "names");
  const Compiled c = compile({"--exam=solution", file});
  expectOneA4PortraitPage(c);
  const std::map<int, std::string> entries = {
      {1, "(0, a_1) joins"}, {2, "(4, b_2) joins"}, {3, "(2, c) joins"}, {4, "(9, c) stale"}};
  EXPECT_EQ(entryRows(c.text), entries) << c.text;
  const std::map<std::string, std::string> vertices = {
      {"a_1", "0 -1"}, {"b_2", "4 a_1"}, {"c", "2 b_2"}};
  EXPECT_EQ(vertexRows(c), vertices);
  EXPECT_NE(c.text.find("a_1 - b_2 (4), b_2 - c (2) Total weight: 6"), std::string::npos) << c.text;
  EXPECT_NE(c.text.find("from a_1"), std::string::npos);
}

// examples/two-pieces.txt by hand: 0 - 1 (3), 1 - 2 (1); 3 and 4 never
// reached, their keys no edge's and their parents -1.
TEST_F(Exam, UnreachedVerticesKeepNoKeyAndParentMinusOne) {
  const Compiled c = compile({"--exam=solution", kExamples + "/two-pieces.txt"});
  expectOneA4PortraitPage(c);
  const std::map<int, std::string> entries = {
      {1, "(0, 0) joins"}, {2, "(3, 1) joins"}, {3, "(1, 2) joins"}};
  EXPECT_EQ(entryRows(c.text), entries) << c.text;
  const std::map<std::string, std::string> vertices = {{"0", "0 -1"},
                                                       {"1", "3 0"},
                                                       {"2", "1 1"},
                                                       {"3", "\xE2\x88\x9E -1"},
                                                       {"4", "\xE2\x88\x9E -1"}};
  EXPECT_EQ(vertexRows(c), vertices);
  EXPECT_NE(c.text.find("0 - 1 (3), 1 - 2 (1) Total weight: 4"), std::string::npos) << c.text;
}

// A long file name of LaTeX's special characters breaks across the
// title's lines, and the page stays one.
TEST_F(Exam, ALongFileNameOfLatexCharactersStaysOnOnePage) {
  std::string name;
  for (int i = 0; i < 6; ++i) name += "a&b {x}_%#~^$\\ d-";
  const std::string file = scratchFile(fileContent(kBuiltIn), name);
  const Compiled c = compile({"--exam", file});
  expectOneA4PortraitPage(c);
  EXPECT_NE(c.text.find("Prim’s algorithm on a&b"), std::string::npos) << c.text;
  EXPECT_NE(c.text.find(", from 0 "), std::string::npos) << c.text;
  expectEveryWordAtLeast8Points(c);
}

// --- Practice sets ------------------------------------------------------------

// The second graph that seed 7 draws, as --graphs writes it:
const char kSeed7Graph2[] =
    "# Practice graph 2 of seed 7: prim-trace-file --practice --seed=7 draws it again\n"
    "6 8\nA E 14\nB C 3\nB E 19\nB F 12\nC D 3\nC E 2\nD F 16\nE F 12\n";
// Its run by hand, from A, lists in the file's order (A: E; B: C E F;
// C: B D E; D: C F; E: A B C F; F: B D E):
//  (0, A): E key 14          (14, E): B key 19, C key 2, F key 12
//  (2, C): B key 3, D key 3  (3, B) before (3, D), a tie: F's 12 kept
//  (3, D): F's 16 changes nothing      (12, F)      (19, B) stale
const std::map<int, std::string> kSeed7Graph2Entries = {
    {1, "(0, A) joins"}, {2, "(14, E) joins"}, {3, "(2, C) joins"}, {4, "(3, B) joins"},
    {5, "(3, D) joins"}, {6, "(12, F) joins"}, {7, "(19, B) stale"}};

// A folder of its own in the scratch folder.
std::string newFolder(const std::string& name) {
  std::string folder = scratchFile("", name) + ".folder";
  EXPECT_EQ(runToEnd({"/bin/mkdir", folder}, Input::Empty).exitCode, 0);
  return folder;
}

void expectA4PortraitPages(const std::string& info, int pages) {
  EXPECT_NE(info.find("Pages:           " + std::to_string(pages) + "\n"), std::string::npos)
      << info;
  std::smatch size;
  ASSERT_TRUE(std::regex_search(info, size, std::regex("Page size: +([0-9.]+) x ([0-9.]+) pts")))
      << info;
  EXPECT_NEAR(std::stod(size[1]), 595.3, 0.5);
  EXPECT_NEAR(std::stod(size[2]), 841.9, 0.5);
}

TEST_F(Exam, PracticeSolutionsAGraphAPageInTheOrderOfGraphs) {
  const std::string folder = newFolder("seed7");
  ASSERT_EQ(runProgram({"--practice=3", "--seed=7", "--graphs=" + folder}).exitCode, 0);
  ASSERT_EQ(fileContent(folder + "/practice-2.txt"), kSeed7Graph2)
      << "seed 7 draws another graph: work its run out again";
  const std::vector<Compiled> pages = compilePages({"--practice=3", "--seed=7", "--exam=solution"});
  ASSERT_EQ(pages.size(), 3u);
  expectA4PortraitPages(pages[0].info, 3);
  const Compiled& second = pages[1];
  EXPECT_EQ(entryRows(second.text), kSeed7Graph2Entries) << second.text;
  const std::map<std::string, std::string> vertices = {{"A", "0 -1"}, {"B", "3 C"},  {"C", "2 E"},
                                                       {"D", "3 C"},  {"E", "14 A"}, {"F", "12 E"}};
  EXPECT_EQ(vertexRows(second), vertices);
  EXPECT_NE(second.text.find("The tree’s edges: A - E (14), E - C (2), C - B (3), C - D (3), "
                             "E - F (12) Total weight: 34"),
            std::string::npos)
      << second.text;
  // Each page is the solution of its graph file, as the file alone makes it.
  for (int i = 1; i <= 3; ++i) {
    const std::string name = "practice-" + std::to_string(i) + ".txt";
    EXPECT_NE(pages[i - 1].text.find("Prim’s algorithm on " + name + ", from A"), std::string::npos)
        << pages[i - 1].text;
    std::string file = folder;
    file += '/';
    file += name;
    const Compiled alone = compile({"--exam=solution", file});
    EXPECT_EQ(pages[i - 1].text, alone.text) << name;
    expectEveryWordAtLeast8Points(pages[i - 1]);
  }
}

TEST_F(Exam, PracticeSheetsGiveEachStartsEntryAlone) {
  const std::vector<Compiled> pages = compilePages({"--practice=4", "--seed=7", "--exam"});
  ASSERT_EQ(pages.size(), 4u);
  expectA4PortraitPages(pages[0].info, 4);
  const std::map<int, std::string> example = {{1, "(0, A) joins"}};
  const std::regex entry("\\([0-9]+, [A-I]\\)");
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const Compiled& page = pages[i];
    EXPECT_EQ(entryRows(page.text), example) << page.text;
    EXPECT_EQ(std::distance(std::sregex_iterator(page.text.begin(), page.text.end(), entry),
                            std::sregex_iterator()),
              1)
        << page.text;
    for (const auto& [vertex, cells] : vertexRows(page)) EXPECT_EQ(cells, "") << vertex;
    EXPECT_NE(page.text.find("Name:"), std::string::npos);
    EXPECT_NE(page.text.find("practice-" + std::to_string(i + 1) + ".txt, from A"),
              std::string::npos);
    expectEveryWordAtLeast8Points(page);
  }
  // The second page asks for the seven entries of the run worked out above
  // (its graph has no weight 8).
  EXPECT_NE(pages[1].text.find(" 7 "), std::string::npos);
  EXPECT_EQ(pages[1].text.find(" 8 "), std::string::npos) << pages[1].text;
}

// --- Refused -----------------------------------------------------------------

struct Refusal {
  const char* name;
  std::vector<std::string> args;
  std::string words;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RefusedExam : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedExam, Status2AndOneLine) {
  const Refusal& c = GetParam();
  const Finished run = runProgram(c.args);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  expectOneLine(run.err);
  EXPECT_NE(run.err.find(c.words), std::string::npos) << run.err;
}

// 61 vertices: more than a slide or a sheet draws. A complete graph of 14
// vertices whose keys fall at every vertex that joins: more entries than
// the tables hold. A path of 40 vertices: a picture too long for the page.
const std::string kWide = scratchFile(graphFileText(61, randomConnectedEdges(61, 60, 5)));
std::string fallingComplete(int V) {
  std::vector<WeightedEdge> edges;
  for (int u = 0; u < V; ++u) {
    for (int v = u + 1; v < V; ++v) edges.push_back({u, v, 100 - u * 7 + v});
  }
  return scratchFile(graphFileText(V, edges));
}
std::string path(int V) {
  std::vector<WeightedEdge> edges;
  for (int v = 1; v < V; ++v) edges.push_back({v - 1, v, v});
  return scratchFile(graphFileText(V, edges));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedExam,
    testing::Values(
        Refusal{"UnknownValue", {"--exam=answers", kBuiltIn}, "expected solution, or --exam alone"},
        Refusal{"TooManyVertices",
                {"--exam", kWide},
                "has 61 vertices and 60 edges; a sheet draws at most 60 vertices and 150 edges"},
        Refusal{"TooManyEntries",
                {"--exam=solution", fallingComplete(14)},
                "a sheet's tables hold at most 96 rows, 24 in each of its 4 columns"},
        Refusal{"PictureTooBig", {"--exam", path(40)}, "pt tall"}),
    CaseName());

// Of --exam, --exam=solution, --beamer and --dot, the last one counts.
TEST(ExamOptions, TheLastOneCounts) {
  const Finished solution = runProgram({"--beamer", "--exam", "--exam=solution", kBuiltIn});
  ASSERT_EQ(solution.exitCode, 0) << solution.err;
  EXPECT_EQ(solution.out.rfind("% An exam sheet of Prim's algorithm, with its answers", 0), 0u);
  const Finished sheet = runProgram({"--exam=solution", "--exam", kBuiltIn});
  EXPECT_EQ(sheet.out.rfind("% An exam sheet of Prim's algorithm: pdflatex", 0), 0u);
  EXPECT_EQ(runProgram({"--exam", "--beamer=entries", kBuiltIn}).out.rfind("% Prim", 0), 0u);
  EXPECT_EQ(runProgram({"--exam", "--dot=graph", kBuiltIn}).out.rfind("graph prim {", 0), 0u);
}

// A folder holding only a `neato` that runs `script`; none at all for "".
std::string neatoFolder(const std::string& name, const std::string& script) {
  std::string folder = scratchFile("", name) + ".folder";
  EXPECT_EQ(runToEnd({"/bin/mkdir", "-p", folder}, Input::Empty).exitCode, 0);
  if (!script.empty()) {
    const std::string neato = folder + "/neato";
    EXPECT_EQ(runToEnd({"/bin/cp", scratchFile("#!/bin/sh\n" + script + "\n"), neato}, Input::Empty)
                  .exitCode,
              0);
    EXPECT_EQ(runToEnd({"/bin/chmod", "755", neato}, Input::Empty).exitCode, 0);
  }
  return folder;
}

// Without neato, or with one that fails: one line, its status, nothing written.
TEST(ExamNeato, MissingOrFailingNeatoIsOneLine) {
  struct Case {
    std::string script;
    int status;
    std::string words;
  };
  for (const Case& c : {Case{"", 2, "--exam=solution lays the graph out with Graphviz's neato"},
                        Case{"/bin/cat >/dev/null\nexit 1", 1, "neato failed with status 1"}}) {
    const Finished run = runToEnd({"/usr/bin/env", "PATH=" + neatoFolder("neato", c.script),
                                   kPrimTraceFile, "--exam=solution", kBuiltIn},
                                  Input::Empty);
    EXPECT_EQ(run.exitCode, c.status) << run.err;
    EXPECT_EQ(run.out, "");
    expectOneLine(run.err);
    EXPECT_NE(run.err.find(c.words), std::string::npos) << run.err;
  }
}

}  // namespace
