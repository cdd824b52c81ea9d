// The pictures of prim-trace-file --dot and --dot=N, read as Graphviz reads
// them: each is rendered by neato (-Tplain, and -Tsvg for its warnings) and
// the drawing is checked against the program's own trace of the same file:
//  - every edge of the file is drawn once, with its weight;
//  - bold: the tree (finished), or the tree so far (the vertices that have
//    appeared as "u = X" by step N, each to the parent its last update named);
//  - at step N, the examined entry's edge alone has its colour, the
//    vertices so far in the tree alone are filled, every other vertex shows
//    its key (or the sign for none yet), and its key's edge is dashed;
//  - finished, each vertex shows its place in the order of first appearing
//    as "u = X" (vertex 0 first), and vertices never reached are dashed;
//  - every picture of a graph puts each vertex at the same place, and neato
//    draws it without a word on standard error.
// One graph is also worked out by hand, frame by frame. Skipped where
// Graphviz is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "child_process.h"
#include "programs.h"
#include "test_helpers.h"

namespace {

const std::string kNeato = NEATO_EXE;  // empty where Graphviz is missing

// --- The drawing, as neato lays it out -----------------------------------------

struct DrawnVertex {
  double x = 0, y = 0;
  std::string label, style, outline, fill;
};

struct DrawnEdge {
  int a, b;
  int weight;
  std::string style, colour;
};

struct Drawing {
  std::map<int, DrawnVertex> vertices;
  std::vector<DrawnEdge> edges;
};

// -Tplain's words: plain, "quoted", or <HTML>, which may hold spaces.
std::vector<std::string> plainWords(const std::string& line) {
  std::vector<std::string> words;
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    if (line[i] == '<') {
      for (int depth = 1; end < line.size() && depth > 0; ++end) {
        depth += line[end] == '<' ? 1 : line[end] == '>' ? -1 : 0;
      }
    } else if (line[i] == '"') {
      while (end < line.size() && line[end] != '"') end += line[end] == '\\' ? 2 : 1;
      ++end;
    } else {
      while (end < line.size() && line[end] != ' ') ++end;
    }
    std::string word = line.substr(i, end - i);
    if (word.size() >= 2 && word.front() == '"') word = word.substr(1, word.size() - 2);
    words.push_back(word);
    i = end;
  }
  return words;
}

Drawing readPlain(const std::string& plain) {
  Drawing d;
  std::istringstream lines(plain);
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> w = plainWords(line);
    if (w.empty()) continue;
    if (w[0] == "node" && w.size() >= 11) {
      d.vertices[std::stoi(w[1])] = {std::stod(w[2]), std::stod(w[3]), w[6], w[7], w[9], w[10]};
    } else if (w[0] == "edge" && w.size() >= 4) {
      const std::size_t points = std::stoul(w[3]);
      const std::size_t at = 4 + 2 * points;  // then: label xl yl style colour
      if (w.size() != at + 5) {
        ADD_FAILURE() << "an edge without a label: " << line;
        continue;
      }
      d.edges.push_back({std::stoi(w[1]), std::stoi(w[2]), std::stoi(w[at]), w[at + 3], w[at + 4]});
    }
  }
  return d;
}

// Renders `dot` with neato; fails the test on any word neato says.
Drawing render(const std::string& dot, const std::string& what) {
  ChildProcess neato({kNeato, "-Tsvg", "-o/dev/null", "-Tplain"}, Input::Pipe, Output::Pipe);
  neato.send(dot);
  const Finished run = neato.finish();
  EXPECT_EQ(run.exitCode, 0) << what;
  EXPECT_EQ(run.err, "") << what << ": neato has something to say";
  return readPlain(run.out);
}

// --- The program's own trace ---------------------------------------------------

struct Step {
  int u, v, w;
  bool lowered;
};

struct Trace {
  std::vector<Step> steps;
};

Trace readTrace(const std::string& out) {
  Trace t;
  static const std::regex kStep(
      R"(\nu = (\d+), v = (\d+), weight=(-?\d+)\ninMST\[\d+\]=\d, key\[\d+\]=-?\d+(\nUpdate)?)");
  for (std::sregex_iterator it(out.begin(), out.end(), kStep), end; it != end; ++it) {
    t.steps.push_back(
        {std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]), (*it)[4].matched});
  }
  return t;
}

// Where the run stands after `n` steps, as the trace tells it.
struct Standing {
  std::vector<int> joinedAs;  // place among the first "u = X"; 0: not yet
  std::vector<long long> key;
  std::vector<int> parent;
};

constexpr long long kNone = 1073741823;

Standing standingAfter(const Trace& t, int V, std::size_t n) {
  Standing s{std::vector<int>(V, 0), std::vector<long long>(V, kNone), std::vector<int>(V, -1)};
  s.joinedAs[0] = 1;  // taken first, whether it has edges or not
  int joined = 1;
  for (std::size_t i = 0; i < n; ++i) {
    const Step& step = t.steps[i];
    if (s.joinedAs[step.u] == 0) s.joinedAs[step.u] = ++joined;
    if (step.lowered) {
      s.key[step.v] = step.w;
      s.parent[step.v] = step.u;
    }
  }
  return s;
}

using Drawn = std::tuple<int, int, int>;  // lower end, higher end, weight

Drawn drawn(int a, int b, int w) { return {std::min(a, b), std::max(a, b), w}; }

std::multiset<Drawn> edgesWhere(const Drawing& d, bool (*keep)(const DrawnEdge&)) {
  std::multiset<Drawn> kept;
  for (const DrawnEdge& e : d.edges) {
    if (keep(e)) kept.insert(drawn(e.a, e.b, e.weight));
  }
  return kept;
}

bool isBold(const DrawnEdge& e) { return e.style == "bold"; }
bool isDashed(const DrawnEdge& e) { return e.style == "dashed"; }

std::string ordinal(int n) {
  const char* suffix = n % 100 >= 11 && n % 100 <= 13 ? "th"
                       : n % 10 == 1                  ? "st"
                       : n % 10 == 2                  ? "nd"
                       : n % 10 == 3                  ? "rd"
                                                      : "th";
  return std::to_string(n) + suffix;
}

// What a vertex shows below its number: the HTML label's second line.
std::string note(const DrawnVertex& v) {
  static const std::regex kNote(R"(<FONT[^>]*>([^<]*)</FONT>)");
  std::smatch m;
  return std::regex_search(v.label, m, kNote) ? m[1].str() : "";
}

// --- The graphs ----------------------------------------------------------------

struct GraphFile {
  std::string name;
  std::string path;
  int V;
  std::vector<WeightedEdge> edges;
};

GraphFile graphFile(const std::string& name, int V, const std::vector<WeightedEdge>& edges) {
  return {name, scratchFile(graphFileText(V, edges), name), V, edges};
}

// The edges of a file of the simple form that graphFileText writes, or of an example.
GraphFile example(const std::string& file) {
  std::istringstream in(
      std::regex_replace(fileContent(kExamples + "/" + file), std::regex("#[^\n]*"), ""));
  int V = 0;
  int E = 0;
  in >> V >> E;
  std::vector<WeightedEdge> edges(E);
  for (WeightedEdge& e : edges) in >> e.u >> e.v >> e.w;
  return {file, kExamples + "/" + file, V, edges};
}

std::vector<GraphFile> graphsToDraw() {
  return {
      example("builtin-graph.txt"),
      example("tie.txt"),
      example("two-pieces.txt"),
      example("negative-weights.txt"),
      example("loops-and-parallel.txt"),
      // The widest numbers a file may hold must fit the fixed sizes.
      graphFile("wide-numbers", 12,
                {{0, 11, -2147483647 - 1},
                 {11, 10, 1073741822},
                 {10, 0, -1},
                 {10, 10, 0},
                 {10, 9, 1073741821},
                 {9, 1, 5}}),
      graphFile("start-without-edges", 2, {{1, 1, 3}}),
  };
}

Finished runProgram(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {kPrimTraceFile};
  argv.insert(argv.end(), args.begin(), args.end());
  return runToEnd(argv, Input::Empty);
}

void PrintTo(const GraphFile& g, std::ostream* os) { *os << g.name; }

class DrawnRun : public testing::TestWithParam<GraphFile> {
 protected:
  void SetUp() override {
    if (kNeato.empty()) GTEST_SKIP() << "Graphviz (neato) is not installed";
  }
};

void expectEveryEdgeOnce(const GraphFile& g, const Drawing& d, const std::string& what) {
  std::multiset<Drawn> file;
  for (const WeightedEdge& e : g.edges) file.insert(drawn(e.u, e.v, e.w));
  EXPECT_EQ(edgesWhere(d, [](const DrawnEdge&) { return true; }), file) << what;
  EXPECT_EQ(d.vertices.size(), static_cast<std::size_t>(g.V)) << what;
}

TEST_P(DrawnRun, FinishedShowsTheTreeTheJoinOrderAndWhatWasNotReached) {
  const GraphFile& g = GetParam();
  const Finished run = runProgram({"--dot", g.path});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Drawing d = render(run.out, "--dot");
  expectEveryEdgeOnce(g, d, "--dot");

  const std::string out = runProgram({g.path}).out;
  const Trace trace = readTrace(out);
  const Standing end = standingAfter(trace, g.V, trace.steps.size());
  std::multiset<Drawn> tree;
  std::string treeLines;  // as the run prints them, before the empty line and the total
  for (int x = 1; x < g.V; ++x) {
    treeLines += std::to_string(end.parent[x]) + " - " + std::to_string(x) + "\n";
    if (end.parent[x] != -1) tree.insert(drawn(end.parent[x], x, static_cast<int>(end.key[x])));
  }
  const std::string beforeTotal = out.substr(0, out.rfind("\nThe total weight"));
  ASSERT_GE(beforeTotal.size(), treeLines.size());
  ASSERT_EQ(beforeTotal.substr(beforeTotal.size() - treeLines.size()), treeLines)
      << "the trace's updates do not give its own tree lines";
  EXPECT_EQ(edgesWhere(d, isBold), tree) << "the bold edges are not the tree";
  EXPECT_EQ(edgesWhere(d, isDashed), std::multiset<Drawn>());
  for (const auto& [x, vertex] : d.vertices) {
    const bool reached = end.joinedAs[x] != 0;
    EXPECT_EQ(vertex.style.find("dashed") != std::string::npos, !reached) << "vertex " << x;
    if (reached) {
      EXPECT_EQ(note(vertex), ordinal(end.joinedAs[x])) << "vertex " << x;
    }
  }
}

TEST_P(DrawnRun, EveryFrameShowsItsStepAndKeepsEveryVertexInPlace) {
  const GraphFile& g = GetParam();
  const Trace trace = readTrace(runProgram({g.path}).out);
  const Drawing finished = render(runProgram({"--dot", g.path}).out, "--dot");
  const std::string steps = std::to_string(trace.steps.size());
  std::string examinedColour;
  for (std::size_t n = 1; n <= trace.steps.size(); ++n) {
    const std::string what = "--dot=" + std::to_string(n);
    const Finished run = runProgram({what, g.path});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("step " + std::to_string(n) + " of " + steps), std::string::npos)
        << what << ": the caption does not name the step";
    const Drawing d = render(run.out, what);
    expectEveryEdgeOnce(g, d, what);

    const Standing s = standingAfter(trace, g.V, n);
    std::multiset<Drawn> tree;
    std::multiset<Drawn> candidates;
    for (int x = 1; x < g.V; ++x) {
      if (s.parent[x] == -1) continue;
      (s.joinedAs[x] != 0 ? tree : candidates)
          .insert(drawn(s.parent[x], x, static_cast<int>(s.key[x])));
    }
    EXPECT_EQ(edgesWhere(d, isBold), tree) << what << ": bold is not the tree so far";
    EXPECT_EQ(edgesWhere(d, isDashed), candidates) << what << ": dashed is not each key's edge";

    // The examined entry's edge has a colour of its own, the same in every frame.
    std::map<std::string, int> colours;
    for (const DrawnEdge& e : d.edges) ++colours[e.colour];
    const Step& step = trace.steps[n - 1];
    std::set<std::string> own;
    for (const DrawnEdge& e : d.edges) {
      if (drawn(e.a, e.b, e.weight) == drawn(step.u, step.v, step.w) && colours[e.colour] == 1) {
        own.insert(e.colour);
      }
    }
    EXPECT_EQ(own.size(), 1u) << what << ": the examined entry's edge has no colour of its own";
    if (examinedColour.empty() && !own.empty()) examinedColour = *own.begin();
    EXPECT_EQ(own, std::set<std::string>({examinedColour})) << what;

    for (const auto& [x, vertex] : d.vertices) {
      const bool inTree = s.joinedAs[x] != 0;
      EXPECT_EQ(vertex.fill != "white", inTree) << what << ": vertex " << x;
      const std::string key =
          s.key[x] == kNone ? "key \xE2\x88\x9E" : "key " + std::to_string(s.key[x]);
      EXPECT_EQ(note(vertex), inTree ? ordinal(s.joinedAs[x]) : key) << what << ": vertex " << x;
      EXPECT_EQ(vertex.x, finished.vertices.at(x).x) << what << ": vertex " << x << " moved";
      EXPECT_EQ(vertex.y, finished.vertices.at(x).y) << what << ": vertex " << x << " moved";
    }
    if (HasFailure()) break;
  }
}

INSTANTIATE_TEST_SUITE_P(Graphs, DrawnRun, testing::ValuesIn(graphsToDraw()),
                         [](const testing::TestParamInfo<GraphFile>& info) {
                           return testNameOf(info.param.name);
                         });

// --- One graph worked out by hand ------------------------------------------------
// examples/tie.txt: edges 0-2 (5), 0-1 (5), 1-3 (2), 2-3 (2). Its ten steps:
//  1 u0 v2: key 2 = 5     2 u0 v1: key 1 = 5     (5, 1) leaves before (5, 2)
//  3 u1 v0                4 u1 v3: key 3 = 2
//  5 u3 v1                6 u3 v2: key 2 = 2, from 3
//  7 u2 v0   8 u2 v3      9 u2 v0   10 u2 v3     (the stale (5, 2))

struct HandFrame {
  const char* dot;  // the option
  std::multiset<Drawn> bold, dashed;
  std::set<int> filled;
  std::map<int, std::string> notes;
};

void PrintTo(const HandFrame& f, std::ostream* os) { *os << f.dot; }

class TieByHand : public testing::TestWithParam<HandFrame> {
 protected:
  void SetUp() override {
    if (kNeato.empty()) GTEST_SKIP() << "Graphviz (neato) is not installed";
  }
};

TEST_P(TieByHand, Frame) {
  const HandFrame& f = GetParam();
  const Finished run = runProgram({f.dot, kExamples + "/tie.txt"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Drawing d = render(run.out, f.dot);
  EXPECT_EQ(edgesWhere(d, isBold), f.bold);
  EXPECT_EQ(edgesWhere(d, isDashed), f.dashed);
  for (const auto& [x, vertex] : d.vertices) {
    EXPECT_EQ(vertex.fill != "white", f.filled.count(x) == 1) << "vertex " << x;
    EXPECT_EQ(note(vertex), f.notes.at(x)) << "vertex " << x;
  }
}

const std::string kInf = "key \xE2\x88\x9E";

INSTANTIATE_TEST_SUITE_P(
    Frames, TieByHand,
    testing::Values(HandFrame{"--dot=2",
                              {},
                              {{0, 2, 5}, {0, 1, 5}},
                              {0},
                              {{0, "1st"}, {1, "key 5"}, {2, "key 5"}, {3, kInf}}},
                    HandFrame{"--dot=4",
                              {{0, 1, 5}},
                              {{0, 2, 5}, {1, 3, 2}},
                              {0, 1},
                              {{0, "1st"}, {1, "2nd"}, {2, "key 5"}, {3, "key 2"}}},
                    HandFrame{"--dot=6",
                              {{0, 1, 5}, {1, 3, 2}},
                              {{2, 3, 2}},
                              {0, 1, 3},
                              {{0, "1st"}, {1, "2nd"}, {2, "key 2"}, {3, "3rd"}}},
                    HandFrame{"--dot=10",
                              {{0, 1, 5}, {1, 3, 2}, {2, 3, 2}},
                              {},
                              {0, 1, 2, 3},
                              {{0, "1st"}, {1, "2nd"}, {2, "4th"}, {3, "3rd"}}},
                    HandFrame{"--dot",
                              {{0, 1, 5}, {1, 3, 2}, {2, 3, 2}},
                              {},
                              {0, 1, 2, 3},
                              {{0, "1st"}, {1, "2nd"}, {2, "4th"}, {3, "3rd"}}}),
    [](const testing::TestParamInfo<HandFrame>& info) {
      std::string name = info.param.dot;
      return name == "--dot" ? std::string("Finished") : "Step" + name.substr(6);
    });

// --- Refused ---------------------------------------------------------------------

struct BadStep {
  const char* name;
  std::string option;
  std::string file;
  std::string words;
};

void PrintTo(const BadStep& c, std::ostream* os) { *os << c.name; }

class RefusedStep : public testing::TestWithParam<BadStep> {};

TEST_P(RefusedStep, Status2AndTheNumberOfSteps) {
  const BadStep& c = GetParam();
  const Finished run = runProgram({c.option, c.file});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  expectOneLine(run.err);
  EXPECT_NE(run.err.find(c.words), std::string::npos) << run.err;
}

const std::string kTie = kExamples + "/tie.txt";

// Steps that are no number from 1 are refused before the file is read
// (tests/graph_file_test.cpp); these wait for the run, which counts the steps.
INSTANTIATE_TEST_SUITE_P(
    Steps, RefusedStep,
    testing::Values(BadStep{"PastTheLast", "--dot=11", kTie, "from 1 to 10"},
                    BadStep{"BeyondEveryInteger", "--dot=99999999999999999999", kTie,
                            "from 1 to 10"},
                    BadStep{"NoStepsAtAll", "--dot=1", scratchFile("1 0\n"), "has no steps"},
                    BadStep{"BadFileFirst", "--dot=11", scratchFile("1 x\n"), ":1: expected"}),
    CaseName());

}  // namespace
