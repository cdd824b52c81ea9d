// The pictures of prim-trace-file --dot and --dot=N, seen as a reader sees
// them: each is rendered by neato as SVG, and the drawing is checked
// against the program's own trace of the same file, replayed here:
//  - every edge of the file is drawn once, with its weight;
//  - solid and thick: the tree (finished), or the tree so far (the vertices
//    whose walks have begun by step N, each to the parent its last update
//    named); dashed: each other vertex's key edge;
//  - at step N, the examined entry's edge alone has its colour, the same
//    in every frame, and its weight in bold; the vertex walked alone has a
//    thick outline; the vertices so far in the tree alone are filled; every
//    other vertex shows its key (or the sign for none yet);
//  - the caption says the step, the entry taken (new or stale) and the
//    running total, the trace's own lines, and the queue after the step;
//  - finished, each vertex shows its place in the order of joining,
//    vertices never reached are dashed, the caption says whether the tree
//    spans, and no edge has the examined colour;
//  - the start alone is a double circle; every picture of a graph puts
//    each vertex at the same place, and neato draws it without a word on
//    standard error, in well under a second even at 100 vertices.
// One graph is also worked out by hand, frame by frame. Skipped where
// Graphviz is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <queue>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "child_process.h"
#include "programs.h"
#include "test_helpers.h"
#include "trace_reader.h"

namespace {

const std::string kNeato = NEATO_EXE;  // empty where Graphviz is missing
constexpr long long kNone = 1073741823;
const char kNoBreakSpace[] = "\xC2\xA0";

// --- The drawing, as neato draws it ----------------------------------------------

struct DrawnVertex {
  double x = 0, y = 0;
  std::string name, note, fill, outline;
  double width = 1;
  bool dashed = false;
  int circles = 0;  // 2: a double circle
};

struct DrawnEdge {
  int a = -1, b = -1;
  int weight = 0;
  std::string colour, weightColour;
  double width = 1;
  bool dashed = false;
  bool boldWeight = false;
};

struct Drawing {
  std::map<int, DrawnVertex> vertices;
  std::vector<DrawnEdge> edges;
  std::vector<std::string> caption;
};

std::string attribute(const std::string& tag, const std::string& name) {
  const std::regex pattern(" " + name + "=\"([^\"]*)\"");
  std::smatch m;
  return std::regex_search(tag, m, pattern) ? m[1].str() : "";
}

std::string unescaped(std::string text) {
  for (const auto& [entity, byte] :
       std::vector<std::pair<std::string, std::string>>{{"&#45;", "-"},
                                                        {"&#39;", "'"},
                                                        {"&lt;", "<"},
                                                        {"&gt;", ">"},
                                                        {"&#160;", kNoBreakSpace},
                                                        {"&amp;", "&"}}) {
    for (std::size_t at = 0; (at = text.find(entity, at)) != std::string::npos; ++at) {
      text.replace(at, entity.size(), byte);
    }
  }
  return text;
}

// Each <text ...>content</text>: the tag, then what it says.
std::vector<std::pair<std::string, std::string>> texts(const std::string& svg) {
  std::vector<std::pair<std::string, std::string>> found;
  static const std::regex kText(R"((<text[^>]*>)([^<]*)</text>)");
  for (std::sregex_iterator it(svg.begin(), svg.end(), kText), end; it != end; ++it) {
    found.emplace_back((*it)[1].str(), unescaped((*it)[2].str()));
  }
  return found;
}

std::vector<std::string> tags(const std::string& svg, const std::string& name) {
  std::vector<std::string> found;
  const std::regex pattern("<" + name + "[^>]*>");
  for (std::sregex_iterator it(svg.begin(), svg.end(), pattern), end; it != end; ++it) {
    found.push_back(it->str());
  }
  return found;
}

double width(const std::string& tag) {
  const std::string w = attribute(tag, "stroke-width");
  return w.empty() ? 1 : std::stod(w);
}

Drawing readSvg(const std::string& svg) {
  Drawing d;
  static const std::regex kGroup(
      R"re(<g id="(node|edge)[0-9]+" class="(?:node|edge)">([\s\S]*?)</g>)re");
  const std::size_t firstGroup = svg.find("<g id=\"node");
  for (const auto& [tag, text] : texts(svg.substr(0, firstGroup))) d.caption.push_back(text);
  for (std::sregex_iterator it(svg.begin(), svg.end(), kGroup), end; it != end; ++it) {
    const std::string body = (*it)[2].str();
    std::smatch title;
    std::regex_search(body, title, std::regex("<title>([^<]*)</title>"));
    const std::vector<std::pair<std::string, std::string>> words = texts(body);
    if ((*it)[1] == "node") {
      const std::vector<std::string> shapes = tags(body, "ellipse");
      DrawnVertex v;
      if (!shapes.empty()) {
        v.x = std::stod(attribute(shapes[0], "cx"));
        v.y = std::stod(attribute(shapes[0], "cy"));
        v.fill = attribute(shapes[0], "fill");
        v.outline = attribute(shapes[0], "stroke");
        v.width = width(shapes[0]);
        v.dashed = !attribute(shapes[0], "stroke-dasharray").empty();
      }
      v.circles = static_cast<int>(shapes.size());
      if (words.size() == 2) {
        v.name = words[0].second;
        v.note = words[1].second;
      }
      d.vertices[std::stoi(title[1])] = v;
    } else {
      const std::string ends = unescaped(title[1]);
      const std::vector<std::string> path = tags(body, "path");
      DrawnEdge e;
      e.a = std::stoi(ends.substr(0, ends.find("--")));
      e.b = std::stoi(ends.substr(ends.find("--") + 2));
      if (!path.empty()) {
        e.colour = attribute(path[0], "stroke");
        e.width = width(path[0]);
        e.dashed = !attribute(path[0], "stroke-dasharray").empty();
      }
      if (words.size() == 1) {
        e.weight = std::stoi(words[0].second);
        e.weightColour = attribute(words[0].first, "fill");
        e.boldWeight = attribute(words[0].first, "font-weight") == "bold";
      } else {
        ADD_FAILURE() << "an edge without its weight: " << body;
      }
      d.edges.push_back(e);
    }
  }
  return d;
}

// Renders `dot` with neato; fails the test on any word neato says.
Drawing render(const std::string& dot, const std::string& what) {
  ChildProcess neato({kNeato, "-Tsvg"}, Input::Pipe, Output::Pipe);
  neato.send(dot);
  const Finished run = neato.finish();
  EXPECT_EQ(run.exitCode, 0) << what;
  EXPECT_EQ(run.err, "") << what << ": neato has something to say";
  return readSvg(run.out);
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

bool isTree(const DrawnEdge& e) { return !e.dashed && e.width >= 3; }
bool isDashed(const DrawnEdge& e) { return e.dashed; }

std::string ordinal(int n) {
  const char* suffix = n % 100 >= 11 && n % 100 <= 13 ? "th"
                       : n % 10 == 1                  ? "st"
                       : n % 10 == 2                  ? "nd"
                       : n % 10 == 3                  ? "rd"
                                                      : "th";
  return std::to_string(n) + suffix;
}

std::string keyNote(long long key) {
  return key == kNone ? "key \xE2\x88\x9E" : "key " + std::to_string(key);
}

// --- The graphs ----------------------------------------------------------------

struct DrawnGraph {
  std::string name;
  std::string path;
  int V;
  std::vector<WeightedEdge> edges;
  int src = 0;
  std::vector<std::string> names = {};  // empty: numbered
  std::vector<std::string> args = {};   // before the file
};

DrawnGraph graphFile(const std::string& name, int V, const std::vector<WeightedEdge>& edges) {
  return {name, scratchFile(graphFileText(V, edges), name), V, edges};
}

// The edges of a file of the simple form that graphFileText writes, or of
// an example; `names`, in their order, when its vertices have names.
DrawnGraph example(const std::string& file, const std::vector<std::string>& names = {}) {
  std::istringstream in(
      std::regex_replace(fileContent(kExamples + "/" + file), std::regex("#[^\n]*"), ""));
  int V = 0;
  int E = 0;
  in >> V >> E;
  std::vector<WeightedEdge> edges(E);
  const auto vertex = [&](const std::string& word) {
    if (names.empty()) return std::stoi(word);
    return static_cast<int>(std::find(names.begin(), names.end(), word) - names.begin());
  };
  for (WeightedEdge& e : edges) {
    std::string u;
    std::string v;
    in >> u >> v >> e.w;
    e.u = vertex(u);
    e.v = vertex(v);
  }
  DrawnGraph g{file, kExamples + "/" + file, V, edges};
  g.names = names;
  return g;
}

std::vector<DrawnGraph> graphsToDraw() {
  std::vector<WeightedEdge> path;  // joins in order: ordinals up to 14th
  for (int v = 1; v < 14; ++v) path.push_back({v - 1, v, v % 3});
  DrawnGraph fromThree = example("tie.txt");
  fromThree.name = "tie-from-3";
  fromThree.src = 3;
  fromThree.args = {"--start", "3"};
  return {
      example("builtin-graph.txt"),
      example("builtin-graph-letters.txt", {"a", "b", "c", "d", "e", "f", "g", "h", "i"}),
      example("tie.txt"),
      fromThree,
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
      graphFile("path-of-14", 14, path),
  };
}

void PrintTo(const DrawnGraph& g, std::ostream* os) { *os << g.name; }

Finished runProgram(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {kPrimTraceFile};
  argv.insert(argv.end(), args.begin(), args.end());
  return runToEnd(argv, Input::Empty);
}

Finished runOn(const DrawnGraph& g, const std::string& option) {
  std::vector<std::string> args = g.args;
  if (!option.empty()) args.push_back(option);
  args.push_back(g.path);
  return runProgram(args);
}

std::string label(const DrawnGraph& g, int x) {
  return g.names.empty() ? std::to_string(x) : g.names[x];
}

// --- The run, replayed from its trace ---------------------------------------------

struct TracedStanding {
  std::vector<int> joinedAs;  // place among the walks begun; 0: not yet
  std::vector<long long> key;
  std::vector<int> parent;
  std::set<std::pair<long long, int>> queue;
  int u = -1;           // the vertex walked
  long long taken = 0;  // the key of the entry it was taken with
  bool stale = false;
  long long total = 0;
};

// Where the run stands after `n` steps. Each walk takes as many steps as
// its vertex has adjacency entries, and begins with the least entry.
TracedStanding standingAfter(const DrawnGraph& g, const Trace& t, std::size_t n) {
  std::vector<int> degree(g.V, 0);
  for (const WeightedEdge& e : g.edges) {
    ++degree[e.u];
    ++degree[e.v];
  }
  TracedStanding s;
  s.joinedAs.assign(g.V, 0);
  s.key.assign(g.V, kNone);
  s.parent.assign(g.V, -1);
  s.key[g.src] = 0;
  s.queue.insert({0, g.src});
  int joined = 0;
  std::size_t walkEnds = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const TraceStep& step = t.steps[i];
    if (i == walkEnds) {
      const auto least = *s.queue.begin();
      s.queue.erase(s.queue.begin());
      EXPECT_EQ(least.second, step.u) << "step " << i + 1 << " walks another vertex's list";
      s.u = step.u;
      s.taken = least.first;
      s.stale = s.joinedAs[step.u] != 0;
      if (!s.stale) {
        s.joinedAs[step.u] = ++joined;
        s.total += least.first;
      }
      walkEnds = i + static_cast<std::size_t>(degree[step.u]);
    }
    if (step.lowered) {
      s.key[step.v] = step.w;
      s.parent[step.v] = step.u;
      s.queue.insert({step.w, step.v});
    }
  }
  if (joined == 0) s.joinedAs[g.src] = 1;  // taken first, whether it has edges or not
  return s;
}

Trace traceOf(const DrawnGraph& g) {
  const Finished run = runOn(g, "");
  std::string problem;
  const std::optional<Trace> t = readTrace(run.out, g.V, g.src, g.names, problem);
  EXPECT_TRUE(t) << problem << "\n" << run.out;
  return t.value_or(Trace{});
}

// The caption lines of step n, as the trace and the replayed queue tell them.
std::vector<std::string> expectedCaption(const DrawnGraph& g, const Trace& t, std::size_t n) {
  const TracedStanding s = standingAfter(g, t, n);
  const TraceStep& step = t.steps[n - 1];
  const std::string u = label(g, s.u);
  const std::string v = label(g, step.v);
  const std::string entry = "(" + std::to_string(s.taken) + ", " + u + ")";
  std::vector<std::string> lines = {
      "step " + std::to_string(n) + " of " + std::to_string(t.steps.size()) + ": " + entry +
          (s.stale ? " left the queue, stale: " + u + " is in the tree already"
                   : " left the queue; " + u + " joins the tree, total " + std::to_string(s.total)),
      "u = " + u + ", v = " + v + ", weight=" + std::to_string(step.w),
      "inMST[" + v + "]=" + (step.vInMST ? "1" : "0") + ", key[" + v +
          "]=" + std::to_string(step.vKey)};
  if (step.lowered) {
    lines.push_back("Update: key[" + v + "]=" + std::to_string(step.w));
    lines.push_back("parent[" + v + "]=" + u);
  } else {
    lines.emplace_back("no update");
    lines.emplace_back(kNoBreakSpace);
  }
  std::string queue = "queue:";
  for (const auto& [key, x] : s.queue) {
    const bool stale = s.joinedAs[x] != 0 || key > s.key[x];
    queue += std::string(queue.size() > 6 ? "," : "") + " (" + std::to_string(key) + ", " +
             label(g, x) + ")" + (stale ? " stale" : "");
  }
  lines.push_back(s.queue.empty() ? "queue: empty" : queue);
  return lines;
}

// Equal, or, for a queue too long for the caption, the entries that fit
// and how many more there are.
bool sameQueueLine(const std::string& drawnLine, const std::string& expected) {
  std::smatch more;
  if (!std::regex_search(drawnLine, more, std::regex(", and ([0-9]+) more$"))) {
    return drawnLine == expected;
  }
  const std::string shown = drawnLine.substr(0, static_cast<std::size_t>(more.position()));
  if (expected.rfind(shown + ",", 0) != 0) return false;
  const std::string rest = expected.substr(shown.size());
  return std::count(rest.begin(), rest.end(), '(') == std::stoi(more[1]);
}

class DrawnRun : public testing::TestWithParam<DrawnGraph> {
 protected:
  void SetUp() override {
    if (kNeato.empty()) GTEST_SKIP() << "Graphviz (neato) is not installed";
  }
};

void expectEveryEdgeOnce(const DrawnGraph& g, const Drawing& d, const std::string& what) {
  std::multiset<Drawn> file;
  for (const WeightedEdge& e : g.edges) file.insert(drawn(e.u, e.v, e.w));
  EXPECT_EQ(edgesWhere(d, [](const DrawnEdge&) { return true; }), file) << what;
  ASSERT_EQ(d.vertices.size(), static_cast<std::size_t>(g.V)) << what;
  for (const auto& [x, vertex] : d.vertices) {
    EXPECT_EQ(vertex.name, label(g, x)) << what;
    EXPECT_EQ(vertex.circles, x == g.src ? 2 : 1) << what << ": vertex " << x;
  }
}

TEST_P(DrawnRun, FinishedShowsTheTreeTheJoinOrderAndWhatWasNotReached) {
  const DrawnGraph& g = GetParam();
  const Finished run = runOn(g, "--dot");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Drawing d = render(run.out, "--dot");
  expectEveryEdgeOnce(g, d, "--dot");

  const Trace trace = traceOf(g);
  const TracedStanding end = standingAfter(g, trace, trace.steps.size());
  EXPECT_EQ(end.total, trace.total);
  std::multiset<Drawn> tree;
  bool spans = true;
  for (int x = 0; x < g.V; ++x) {
    EXPECT_EQ(trace.parent[x], end.parent[x]) << "the trace's updates do not give its tree lines";
    if (x != g.src && end.parent[x] != -1) {
      tree.insert(drawn(end.parent[x], x, static_cast<int>(end.key[x])));
    }
    spans = spans && end.joinedAs[x] != 0;
  }
  EXPECT_EQ(edgesWhere(d, isTree), tree) << "the solid thick edges are not the tree";
  EXPECT_EQ(edgesWhere(d, isDashed), std::multiset<Drawn>());
  std::set<std::string> colours;
  for (const DrawnEdge& e : d.edges) colours.insert(e.colour);
  EXPECT_LE(colours.size(), 2u) << "more than the tree's and the others' colours";
  for (const auto& [x, vertex] : d.vertices) {
    const bool reached = end.joinedAs[x] != 0;
    EXPECT_EQ(vertex.dashed, !reached) << "vertex " << x;
    if (reached) {
      EXPECT_EQ(vertex.note, ordinal(end.joinedAs[x])) << "vertex " << x;
    }
  }
  ASSERT_EQ(d.caption.size(), 7u);
  EXPECT_EQ(d.caption[0], (spans ? std::string("the minimum spanning tree")
                                 : "the tree of vertex " + label(g, g.src) + "'s piece") +
                              ", total weight " + std::to_string(trace.total));
  EXPECT_EQ(d.caption[3], spans ? kNoBreakSpace : "dashed: never reached (parent -1)");
}

TEST_P(DrawnRun, EveryFrameShowsItsStepAndKeepsEveryVertexInPlace) {
  const DrawnGraph& g = GetParam();
  const Trace trace = traceOf(g);
  const Drawing finished = render(runOn(g, "--dot").out, "--dot");
  // Step 0, the one the page is drawn from: laid out as every other, with
  // nothing examined, walked or in the tree yet.
  const Drawing before = render(runOn(g, "--dot=0").out, "--dot=0");
  expectEveryEdgeOnce(g, before, "--dot=0");
  for (const DrawnEdge& e : before.edges) EXPECT_FALSE(e.boldWeight) << "--dot=0";
  for (const auto& [x, vertex] : before.vertices) {
    EXPECT_EQ(vertex.fill, "#ffffff") << "--dot=0: vertex " << x;
    EXPECT_EQ(vertex.note, x == g.src ? "key 0" : keyNote(kNone)) << "--dot=0: vertex " << x;
    EXPECT_LT(vertex.width, 2) << "--dot=0: vertex " << x;
    EXPECT_EQ(vertex.x, finished.vertices.at(x).x) << "--dot=0: vertex " << x << " moved";
    EXPECT_EQ(vertex.y, finished.vertices.at(x).y) << "--dot=0: vertex " << x << " moved";
  }
  std::string examinedColour;
  for (std::size_t n = 1; n <= trace.steps.size(); ++n) {
    const std::string what = "--dot=" + std::to_string(n);
    const Finished run = runOn(g, what);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Drawing d = render(run.out, what);
    expectEveryEdgeOnce(g, d, what);

    const TracedStanding s = standingAfter(g, trace, n);
    std::multiset<Drawn> tree;
    std::multiset<Drawn> candidates;
    for (int x = 0; x < g.V; ++x) {
      if (x == g.src || s.parent[x] == -1) continue;
      (s.joinedAs[x] != 0 ? tree : candidates)
          .insert(drawn(s.parent[x], x, static_cast<int>(s.key[x])));
    }
    EXPECT_EQ(edgesWhere(d, isTree), tree) << what << ": solid and thick is not the tree so far";
    EXPECT_EQ(edgesWhere(d, isDashed), candidates) << what << ": dashed is not each key's edge";

    // The examined entry's edge has a colour of its own, the same in every
    // frame, and a bold weight; no other weight is bold.
    std::map<std::string, int> colours;
    for (const DrawnEdge& e : d.edges) ++colours[e.colour];
    const TraceStep& step = trace.steps[n - 1];
    std::set<std::string> own;
    int boldWeights = 0;
    for (const DrawnEdge& e : d.edges) {
      boldWeights += e.boldWeight ? 1 : 0;
      if (drawn(e.a, e.b, e.weight) == drawn(step.u, step.v, step.w) && colours[e.colour] == 1) {
        own.insert(e.colour);
        EXPECT_TRUE(e.boldWeight) << what;
      }
    }
    EXPECT_EQ(boldWeights, 1) << what;
    EXPECT_EQ(own.size(), 1u) << what << ": the examined entry's edge has no colour of its own";
    if (examinedColour.empty() && !own.empty()) examinedColour = *own.begin();
    EXPECT_EQ(own, std::set<std::string>({examinedColour})) << what;

    for (const auto& [x, vertex] : d.vertices) {
      const bool inTree = s.joinedAs[x] != 0;
      EXPECT_EQ(vertex.fill != "#ffffff", inTree) << what << ": vertex " << x;
      EXPECT_EQ(vertex.note, inTree ? ordinal(s.joinedAs[x]) : keyNote(s.key[x]))
          << what << ": vertex " << x;
      EXPECT_EQ(vertex.dashed, !inTree && s.key[x] == kNone) << what << ": vertex " << x;
      // The vertex walked alone has a thick outline, in the examined colour.
      EXPECT_EQ(vertex.width > 2, x == s.u) << what << ": vertex " << x;
      EXPECT_EQ(vertex.outline == examinedColour, x == s.u) << what << ": vertex " << x;
      EXPECT_EQ(vertex.x, finished.vertices.at(x).x) << what << ": vertex " << x << " moved";
      EXPECT_EQ(vertex.y, finished.vertices.at(x).y) << what << ": vertex " << x << " moved";
    }
    const std::vector<std::string> caption = expectedCaption(g, trace, n);
    ASSERT_EQ(d.caption.size(), 7u) << what;
    for (std::size_t line = 0; line < caption.size(); ++line) {
      EXPECT_TRUE(sameQueueLine(d.caption[line], caption[line]))
          << what << ": caption line " << line + 1 << "\n  drawn: " << d.caption[line]
          << "\n  the trace's: " << caption[line];
    }
    if (HasFailure()) break;
  }
  for (const DrawnEdge& e : finished.edges) {
    EXPECT_NE(e.colour, examinedColour) << "the finished tree has an examined edge";
  }
  for (const auto& [x, vertex] : finished.vertices) {
    EXPECT_LT(vertex.width, 2) << "the finished tree walks vertex " << x;
  }
}

// neato's SVG of `dot`; fails the test on any word neato says.
std::string svgOf(const std::string& dot, const std::string& what) {
  ChildProcess neato({kNeato, "-Tsvg"}, Input::Pipe, Output::Pipe);
  neato.send(dot);
  const Finished run = neato.finish();
  EXPECT_EQ(run.exitCode, 0) << what;
  EXPECT_EQ(run.err, "") << what << ": neato has something to say";
  return run.out;
}

// Where each vertex is drawn, from vertex 0: a picture without a caption
// sits elsewhere on its page, but its vertices keep their places.
void expectSamePlaces(const Drawing& a, const Drawing& b, const std::string& what) {
  ASSERT_EQ(a.vertices.size(), b.vertices.size()) << what;
  const DrawnVertex& a0 = a.vertices.at(0);
  const DrawnVertex& b0 = b.vertices.at(0);
  for (const auto& [x, vertex] : a.vertices) {
    EXPECT_NEAR(vertex.x - a0.x, b.vertices.at(x).x - b0.x, 0.05) << what << ": vertex " << x;
    EXPECT_NEAR(vertex.y - a0.y, b.vertices.at(x).y - b0.y, 0.05) << what << ": vertex " << x;
  }
}

// The graph alone, for an exam sheet: names and weights, black on white,
// every vertex where every frame puts it.
TEST_P(DrawnRun, GraphAloneHasNamesWeightsNoColourAndEveryFramesPlaces) {
  const DrawnGraph& g = GetParam();
  const Finished run = runOn(g, "--dot=graph");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string svg = svgOf(run.out, "--dot=graph");
  const Drawing d = readSvg(svg);
  EXPECT_EQ(d.caption, std::vector<std::string>()) << "a caption";
  std::multiset<std::string> said;
  for (const auto& [tag, text] : texts(svg)) said.insert(text);
  std::multiset<std::string> namesAndWeights;
  for (int x = 0; x < g.V; ++x) namesAndWeights.insert(label(g, x));
  for (const WeightedEdge& e : g.edges) namesAndWeights.insert(std::to_string(e.w));
  EXPECT_EQ(said, namesAndWeights) << "text but the names and the weights";
  for (const char* name : {"fill", "stroke"}) {
    std::smatch found;
    for (auto at = svg.cbegin(); std::regex_search(
             at, svg.cend(), found, std::regex(" " + std::string(name) + "=\"([^\"]*)\""));
         at = found[0].second) {
      static const std::set<std::string> kBlackGreyWhite = {
          "#000000", "black", "#ffffff", "white", "#999999", "grey", "none", "transparent"};
      EXPECT_EQ(kBlackGreyWhite.count(found[1]), 1u) << name << "=" << found[1];
    }
  }
  std::multiset<Drawn> file;
  for (const WeightedEdge& e : g.edges) file.insert(drawn(e.u, e.v, e.w));
  EXPECT_EQ(edgesWhere(d, [](const DrawnEdge&) { return true; }), file);
  EXPECT_EQ(edgesWhere(d, isDashed), std::multiset<Drawn>());
  for (const auto& [x, vertex] : d.vertices) {
    EXPECT_EQ(vertex.circles, x == g.src ? 2 : 1) << "vertex " << x;
    EXPECT_FALSE(vertex.dashed) << "vertex " << x;
  }
  expectSamePlaces(d, render(runOn(g, "--dot=0").out, "--dot=0"), "--dot=graph against --dot=0");
}

INSTANTIATE_TEST_SUITE_P(Graphs, DrawnRun, testing::ValuesIn(graphsToDraw()),
                         [](const testing::TestParamInfo<DrawnGraph>& info) {
                           return testNameOf(info.param.name);
                         });

// A frame of a graph of 100 vertices and 250 edges, as neato lays it out:
// every vertex drawn, and no layout that hangs (how long it takes is
// trace-bench's to measure).
TEST(DrawnRun, AHundredVerticesAllDrawn) {
  if (kNeato.empty()) GTEST_SKIP() << "Graphviz (neato) is not installed";
  const std::vector<WeightedEdge> edges = randomConnectedEdges(100, 250, 100);
  const DrawnGraph g = graphFile("hundred", 100, edges);
  for (const std::string option : {"--dot=1", "--dot=400", "--dot"}) {
    const Finished run = runOn(g, option);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto start = std::chrono::steady_clock::now();
    const Drawing d = render(run.out, option);
    EXPECT_EQ(d.vertices.size(), 100u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << option;
  }
}

// From another start, the graph alone changes its double circle, and nothing else.
TEST(DrawnGraphAlone, AnotherStartMovesOnlyTheDoubleCircle) {
  if (kNeato.empty()) GTEST_SKIP() << "Graphviz (neato) is not installed";
  const Finished from0 = runProgram({"--dot=graph", kExamples + "/tie.txt"});
  const Finished from3 = runProgram({"--dot=graph", "--start", "3", kExamples + "/tie.txt"});
  ASSERT_EQ(from3.exitCode, 0) << from3.err;
  const std::string svg0 = svgOf(from0.out, "from 0");
  const std::string svg3 = svgOf(from3.out, "from 3");
  EXPECT_EQ(texts(svg0), texts(svg3));
  const Drawing a = readSvg(svg0);
  const Drawing b = readSvg(svg3);
  expectSamePlaces(a, b, "from 0 and from 3");
  for (const auto& [x, vertex] : a.vertices) {
    EXPECT_EQ(vertex.circles, x == 0 ? 2 : 1) << "from 0: vertex " << x;
    EXPECT_EQ(b.vertices.at(x).circles, x == 3 ? 2 : 1) << "from 3: vertex " << x;
  }
}

// --- One graph worked out by hand ------------------------------------------------
// examples/tie.txt: edges 0-2 (5), 0-1 (5), 1-3 (2), 2-3 (2). Its ten steps:
//  1 u0 v2: key 2 = 5     2 u0 v1: key 1 = 5     (5, 1) leaves before (5, 2)
//  3 u1 v0                4 u1 v3: key 3 = 2
//  5 u3 v1                6 u3 v2: key 2 = 2, from 3
//  7 u2 v0   8 u2 v3      9 u2 v0   10 u2 v3     (the stale (5, 2))
// Step 0 is the run before its first: (0, 0) alone in the queue.

struct HandFrame {
  const char* dot;  // the option
  std::multiset<Drawn> tree, dashed;
  std::set<int> filled;
  std::map<int, std::string> notes;
  std::string queue;  // the caption's queue line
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
  EXPECT_EQ(edgesWhere(d, isTree), f.tree);
  EXPECT_EQ(edgesWhere(d, isDashed), f.dashed);
  for (const auto& [x, vertex] : d.vertices) {
    EXPECT_EQ(vertex.fill != "#ffffff", f.filled.count(x) == 1) << "vertex " << x;
    EXPECT_EQ(vertex.note, f.notes.at(x)) << "vertex " << x;
  }
  ASSERT_EQ(d.caption.size(), 7u);
  EXPECT_EQ(d.caption[5], f.queue);
}

const std::string kInf = "key \xE2\x88\x9E";

INSTANTIATE_TEST_SUITE_P(
    Frames, TieByHand,
    testing::Values(HandFrame{"--dot=0",
                              {},
                              {},
                              {},
                              {{0, "key 0"}, {1, kInf}, {2, kInf}, {3, kInf}},
                              "queue: (0, 0)"},
                    HandFrame{"--dot=2",
                              {},
                              {{0, 2, 5}, {0, 1, 5}},
                              {0},
                              {{0, "1st"}, {1, "key 5"}, {2, "key 5"}, {3, kInf}},
                              "queue: (5, 1), (5, 2)"},
                    HandFrame{"--dot=4",
                              {{0, 1, 5}},
                              {{0, 2, 5}, {1, 3, 2}},
                              {0, 1},
                              {{0, "1st"}, {1, "2nd"}, {2, "key 5"}, {3, "key 2"}},
                              "queue: (2, 3), (5, 2)"},
                    HandFrame{"--dot=6",
                              {{0, 1, 5}, {1, 3, 2}},
                              {{2, 3, 2}},
                              {0, 1, 3},
                              {{0, "1st"}, {1, "2nd"}, {2, "key 2"}, {3, "3rd"}},
                              "queue: (2, 2), (5, 2) stale"},
                    HandFrame{"--dot=10",
                              {{0, 1, 5}, {1, 3, 2}, {2, 3, 2}},
                              {},
                              {0, 1, 2, 3},
                              {{0, "1st"}, {1, "2nd"}, {2, "4th"}, {3, "3rd"}},
                              "queue: empty"},
                    HandFrame{"--dot",
                              {{0, 1, 5}, {1, 3, 2}, {2, 3, 2}},
                              {},
                              {0, 1, 2, 3},
                              {{0, "1st"}, {1, "2nd"}, {2, "4th"}, {3, "3rd"}},
                              kNoBreakSpace}),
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

// Steps that are no whole number are refused before the file is read
// (tests/graph_file_test.cpp); these wait for the run, which counts the steps.
INSTANTIATE_TEST_SUITE_P(
    Steps, RefusedStep,
    testing::Values(BadStep{"PastTheLast", "--dot=11", kTie, "from 0 to 10"},
                    BadStep{"BeyondEveryInteger", "--dot=99999999999999999999", kTie,
                            "from 0 to 10"},
                    BadStep{"NoStepsAtAll", "--dot=1", scratchFile("1 0\n"), "has no step but 0"},
                    BadStep{"BadFileFirst", "--dot=11", scratchFile("1 x\n"), ":1: expected"}),
    CaseName());

}  // namespace
