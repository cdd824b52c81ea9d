// Stress test: a few hundred random small graphs, each written to a file,
// traced by prim-trace-file from a random start S and judged by what a
// minimum spanning tree is, with code of its own:
//  - the total is the weight of a minimum spanning tree of S's piece
//    (Kruskal with union-find), counting only edges lighter than the initial
//    key 1073741823, which never lower a key;
//  - the tree lines form a tree over exactly that component, whose edges
//    (the lightest between each vertex and its parent) add up to the total;
//  - the trace falls into blocks, one per entry taken from the queue, each
//    walking its vertex's whole adjacency list in order: a vertex is taken
//    once more for every time its key was lowered, and is traced each time;
//  - every state line shows the neighbour's flag and key as the trace so far
//    has set them, and a key is lowered exactly when the rule says so;
//  - given far more bytes of input than it needs, the run reads exactly one
//    per examined entry;
//  - the same graph written with names, in any of their styles, gives the
//    same run, name for name;
//  - the same shapes with decimal weights of 1 to 9 places, in all their
//    forms (0.35, .35, -.35): the total is Kruskal's, summed exactly in
//    whole units of the last place, and with the points taken out, the
//    trace is checked as above.
// The graphs come in shards, a CTest test each. A failure prints the seed,
// the graph file and the command that reruns it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "programs.h"
#include "trace_reader.h"

namespace {

constexpr int kNoEdgeKey = 1073741823;
constexpr int kShards = 6;
constexpr int kGraphsPerShard = 50;
// More than any graph here has steps (at most a few hundred), and less than a pipe holds.
constexpr std::size_t kInputBytes = 4096;

struct TestGraph {
  int V = 1;
  std::vector<WeightedEdge> edges;
};

// 1 to 12 vertices, 0 to 30 edges; weights mostly from a small range, so that
// ties are common, with zero, negative and extreme values mixed in.
TestGraph randomGraph(unsigned seed) {
  std::mt19937 rng(seed);
  auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  TestGraph g;
  g.V = 1 + below(12);
  const int edges = below(31);
  // Some graphs use only part of the vertices, so others stay unreachable.
  // The weights of 1073741823 and more are kept from the files, which refuse
  // them: an edge that heavy can never join the tree.
  const int used = below(3) == 0 ? 1 + below(g.V) : g.V;
  static const int kOddWeights[] = {0, -1, kNoEdgeKey - 1, kNoEdgeKey - 2, -2147483647 - 1};
  for (int e = 0; e < edges; ++e) {
    const int w = below(4) == 0 ? kOddWeights[below(5)] : below(9) - 2;
    g.edges.push_back({below(used), below(used), w});
  }
  return g;
}

std::string describe(unsigned seed, const std::vector<std::string>& args, const std::string& text) {
  std::string command = kPrimTraceFile;
  for (const std::string& arg : args) command += " " + arg;
  return "seed " + std::to_string(seed) + "; the graph file:\n" + text + "rerun with: " + command +
         " </dev/null";
}

// --- The oracle's own view of the graph -----------------------------------

struct Neighbour {
  int v, w;
};

std::vector<std::vector<Neighbour>> adjacencyLists(const TestGraph& g) {
  std::vector<std::vector<Neighbour>> adj(g.V);
  for (const WeightedEdge& e : g.edges) {
    adj[e.u].push_back({e.v, e.w});
    adj[e.v].push_back({e.u, e.w});
  }
  return adj;
}

// Vertices joined to src by edges lighter than kNoEdgeKey.
std::vector<bool> componentOf(const TestGraph& g, int src) {
  std::vector<bool> reached(g.V, false);
  std::vector<int> stack = {src};
  reached[src] = true;
  const auto adj = adjacencyLists(g);
  while (!stack.empty()) {
    const int x = stack.back();
    stack.pop_back();
    for (const Neighbour& n : adj[x]) {
      if (n.w < kNoEdgeKey && !reached[n.v]) {
        reached[n.v] = true;
        stack.push_back(n.v);
      }
    }
  }
  return reached;
}

std::int64_t kruskalWeight(const TestGraph& g, const std::vector<bool>& inComponent) {
  std::vector<int> root(g.V);
  std::iota(root.begin(), root.end(), 0);
  auto find = [&root](int x) {
    while (root[x] != x) x = root[x] = root[root[x]];
    return x;
  };
  std::vector<WeightedEdge> light;
  for (const WeightedEdge& e : g.edges) {
    if (e.w < kNoEdgeKey && inComponent[e.u]) light.push_back(e);
  }
  std::sort(light.begin(), light.end(),
            [](const WeightedEdge& a, const WeightedEdge& b) { return a.w < b.w; });
  std::int64_t total = 0;
  for (const WeightedEdge& e : light) {
    const int a = find(e.u);
    const int b = find(e.v);
    if (a != b) {
      root[a] = b;
      total += e.w;
    }
  }
  return total;
}

// --- Names ----------------------------------------------------------------
// Styles of names whose order, as people sort them, is the order of the
// numbers they stand for: so the named file is the numbered one, renamed.

std::string nameOf(int x, int style) {
  switch (style) {
    case 0:  // a b c ... l
      return std::string(1, static_cast<char>('a' + x));
    case 1:  // v1 v2 ... v9 v10 v11 v12: digit runs by their value
      return "v" + std::to_string(x + 1);
    case 2:  // a B c D ...: case ignored, then upper case first
      return std::string(1, static_cast<char>((x % 2 == 0 ? 'a' : 'A') + x));
    default:  // 1 2 ... 12, read with --names
      return std::to_string(x + 1);
  }
}

std::vector<std::string> namesFor(int V, int style) {
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(V));
  for (int x = 0; x < V; ++x) names.push_back(nameOf(x, style));
  return names;
}

std::string namedFileText(const TestGraph& g, const std::vector<std::string>& names) {
  std::ostringstream text;
  text << names.size() << ' ' << g.edges.size() << '\n';
  for (const WeightedEdge& e : g.edges)
    text << names[e.u] << ' ' << names[e.v] << ' ' << e.w << '\n';
  return text.str();
}

// --- The checks -----------------------------------------------------------

void expectMinimumSpanningTree(const TestGraph& g, int src, const Trace& t) {
  const std::vector<bool> inComponent = componentOf(g, src);
  EXPECT_EQ(t.total, kruskalWeight(g, inComponent)) << "total is not a minimum spanning tree's";

  std::int64_t treeWeight = 0;
  for (int x = 0; x < g.V; ++x) {
    if (x == src) continue;
    if (!inComponent[x]) {
      EXPECT_EQ(t.parent[x], -1) << "vertex " << x << " cannot be reached, yet has a parent";
      continue;
    }
    const int p = t.parent[x];
    ASSERT_TRUE(p >= 0 && p < g.V && p != x && inComponent[p])
        << "vertex " << x << " has parent " << p;
    std::optional<int> lightest;
    for (const WeightedEdge& e : g.edges) {
      const bool joins = (e.u == x && e.v == p) || (e.u == p && e.v == x);
      if (joins) lightest = std::min(lightest.value_or(e.w), e.w);
    }
    ASSERT_TRUE(lightest) << "vertex " << x << " names parent " << p << " without an edge to it";
    treeWeight += *lightest;
  }
  EXPECT_EQ(treeWeight, t.total) << "the tree lines do not add up to the total";

  // Every parent on a chain has been checked above, so the walk stays in bounds.
  for (int x = 0; x < g.V; ++x) {
    if (!inComponent[x]) continue;
    int walk = x;
    for (int hops = 0; walk != src && hops < g.V; ++hops) walk = t.parent[walk];
    EXPECT_EQ(walk, src) << "following parents from " << x << " does not reach " << src;
  }
}

void expectBlocksWalkingWholeLists(const TestGraph& g, int src, const Trace& t) {
  const auto adj = adjacencyLists(g);
  const std::vector<bool> inComponent = componentOf(g, src);
  std::vector<int> blocks(g.V, 0);
  std::vector<int> lowerings(g.V, 0);
  std::vector<bool> expanded(g.V, false);
  for (std::size_t i = 0; i < t.steps.size();) {
    const int u = t.steps[i].u;
    ASSERT_TRUE(inComponent[u]) << "vertex " << u << " cannot be reached, yet is traced";
    ASSERT_LE(i + adj[u].size(), t.steps.size()) << "the last block of " << u << " is cut short";
    ++blocks[u];
    expanded[u] = true;
    for (const Neighbour& n : adj[u]) {
      const TraceStep& s = t.steps[i++];
      ASSERT_EQ(s.u, u) << "block of " << u << " ends before its list does (step " << i << ")";
      ASSERT_EQ(s.v, n.v) << "step " << i << " is out of list order";
      ASSERT_EQ(s.w, n.w) << "step " << i << " is out of list order";
      EXPECT_EQ(s.vInMST, expanded[n.v]) << "step " << i << " shows the wrong flag";
      const bool shouldLower = !expanded[n.v] && n.w < s.vKey;
      ASSERT_EQ(s.lowered, shouldLower) << "step " << i << ": weight " << n.w << ", key " << s.vKey;
      if (s.lowered) ++lowerings[n.v];
    }
  }
  for (int x = 0; x < g.V; ++x) {
    const int taken = lowerings[x] + (x == src ? 1 : 0);
    if (!adj[x].empty()) {
      EXPECT_EQ(blocks[x], taken) << "vertex " << x << " traced " << blocks[x] << " times";
    }
  }
}

// Runs prim-trace-file on `args` with far more input than it needs; the
// trace it prints, read back, and the bytes of input it read.
std::optional<Trace> traced(const std::vector<std::string>& args, int V, int src,
                            const std::vector<std::string>& names, std::size_t& bytesRead) {
  std::vector<std::string> argv = {kPrimTraceFile};
  argv.insert(argv.end(), args.begin(), args.end());
  ChildProcess child(argv, Input::Pipe, Output::Pipe);
  child.send(std::string(kInputBytes, 'x'));
  const Finished run = child.awaitEnd(std::chrono::seconds(10));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  bytesRead = kInputBytes - child.unreadInput();
  std::string problem;
  std::optional<Trace> trace = readTrace(run.out, V, src, names, problem);
  EXPECT_TRUE(trace) << problem << "\n" << run.out;
  return trace;
}

class MinimumSpanningTreeOracle : public testing::TestWithParam<int> {};

TEST_P(MinimumSpanningTreeOracle, RandomGraphs) {
  const unsigned first = 1 + static_cast<unsigned>(GetParam() * kGraphsPerShard);
  for (unsigned seed = first; seed < first + kGraphsPerShard; ++seed) {
    const TestGraph g = randomGraph(seed);
    // Vertex 0 for a third of them, as prim-trace-file runs without --start.
    const int src = seed % 3 == 0 ? 0 : static_cast<int>(seed * 7919 % static_cast<unsigned>(g.V));
    const std::string text = graphFileText(g.V, g.edges);
    const std::string path = scratchFile(text, "seed-" + std::to_string(seed));
    std::vector<std::string> args = {path};
    if (src != 0 || seed % 2 == 0) args = {"--start", std::to_string(src), path};
    SCOPED_TRACE(describe(seed, args, text));
    std::size_t bytesRead = 0;
    const std::optional<Trace> trace = traced(args, g.V, src, {}, bytesRead);
    ASSERT_TRUE(trace);
    ASSERT_LT(trace->steps.size(), kInputBytes);
    EXPECT_EQ(bytesRead, trace->steps.size()) << "bytes read, against examined entries";
    expectMinimumSpanningTree(g, src, *trace);
    expectBlocksWalkingWholeLists(g, src, *trace);

    // The same graph with names. In a file read with names every vertex has
    // an edge, so only such graphs are written so.
    std::vector<bool> named(g.V, false);
    for (const WeightedEdge& e : g.edges) named[e.u] = named[e.v] = true;
    if (std::find(named.begin(), named.end(), false) == named.end()) {
      const int style = static_cast<int>(seed % 4);
      const std::vector<std::string> names = namesFor(g.V, style);
      const std::string namedText = namedFileText(g, names);
      std::vector<std::string> namedArgs = {
          "--start", names[src], scratchFile(namedText, "named-" + std::to_string(seed))};
      if (style == 3) namedArgs.insert(namedArgs.begin(), "--names");
      SCOPED_TRACE("with names: " + describe(seed, namedArgs, namedText));
      const std::optional<Trace> byName = traced(namedArgs, g.V, src, names, bytesRead);
      ASSERT_TRUE(byName);
      EXPECT_TRUE(byName->steps == trace->steps) << "the named run's steps differ";
      EXPECT_EQ(byName->parent, trace->parent);
      EXPECT_EQ(byName->total, trace->total);
    }
    if (HasFailure()) break;
  }
}

// --- Decimal weights --------------------------------------------------------
// A decimal weight of d places is kept here as a whole number of units of
// 10^-d: the trace's numbers, with their points taken out, are those units.

constexpr int kMostUnits = 999'999'999;  // within int, and below the key for none

// The shape of randomGraph(seed), with weights of `places` places, as units:
// steps of a tenth (a hundredth at 9 places, to stay within kMostUnits)
// from -20 to 60 of them, so that ties are common, some with a random rest
// down to the last place; zero, one unit either side of it and the most
// units either way mixed in.
TestGraph randomDecimalGraph(unsigned seed, int places) {
  std::mt19937 rng(seed + 1'000'000);
  auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  int step = 1;
  for (int p = 1; p < places && step < 10'000'000; ++p) step *= 10;
  TestGraph g = randomGraph(seed);
  const int kOddUnits[] = {0, -1, 1, kMostUnits, -kMostUnits};
  for (WeightedEdge& e : g.edges) {
    e.w = below(4) == 0 ? kOddUnits[below(5)] : (below(81) - 20) * step + below(2) * below(step);
  }
  return g;
}

// `units` with `places` places, in one of the forms a file may use.
std::string decimalText(int units, int places, int form) {
  const bool negative = units < 0;
  std::string digits = std::to_string(negative ? -static_cast<long long>(units) : units);
  if (digits.size() <= static_cast<std::size_t>(places)) {
    digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
  }
  digits.insert(digits.size() - static_cast<std::size_t>(places), ".");
  if (form == 1 && digits[0] == '0') digits.erase(0, 1);               // .35
  if (form == 2) digits.insert(0, "00");                               // 000.35
  return (negative || (units == 0 && form == 3) ? "-" : "") + digits;  // -0.00 too
}

// The run's text with each decimal of `places` places as its units:
// "-0.050" is "-50", "0.000" is "0". A point takes exactly that many
// digits, since the first tree line follows the last key at once.
std::string inUnits(const std::string& text, int places) {
  const std::regex decimal("(-?)([0-9]+)\\.([0-9]{" + std::to_string(places) + "})");
  std::string out;
  std::size_t last = 0;
  for (std::sregex_iterator it(text.begin(), text.end(), decimal), end; it != end; ++it) {
    const std::smatch& m = *it;
    std::string digits = m[2].str() + m[3].str();
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    out += text.substr(last, static_cast<std::size_t>(m.position()) - last);
    out += (digits == "0" ? "" : m[1].str()) + digits;
    last = static_cast<std::size_t>(m.position() + m.length());
  }
  return out + text.substr(last);
}

TEST_P(MinimumSpanningTreeOracle, RandomGraphsWithDecimalWeights) {
  const unsigned first = 1 + static_cast<unsigned>(GetParam() * kGraphsPerShard);
  for (unsigned seed = first; seed < first + kGraphsPerShard; ++seed) {
    const int places = 1 + static_cast<int>(seed % 9);
    const TestGraph g = randomDecimalGraph(seed, places);
    const int src = static_cast<int>(seed * 7919 % static_cast<unsigned>(g.V));
    std::ostringstream text;
    text << g.V << '\n' << g.edges.size() << '\n';  // as the textbook lays them out
    int form = 0;
    for (const WeightedEdge& e : g.edges) {
      text << e.u << ' ' << e.v << ' ' << decimalText(e.w, places, form++ % 4) << '\n';
    }
    const std::vector<std::string> args = {
        "--start", std::to_string(src), scratchFile(text.str(), "decimal-" + std::to_string(seed))};
    SCOPED_TRACE(describe(seed, args, text.str()));
    std::vector<std::string> argv = {kPrimTraceFile};
    argv.insert(argv.end(), args.begin(), args.end());
    const Finished run = runToEnd(argv, Input::Empty);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // Every weight, key and the total with exactly `places` places (a
    // file of no edges has none); the key for none as it always is.
    const std::string number =
        g.edges.empty() ? "0" : "-?[0-9]+\\.[0-9]{" + std::to_string(places) + "}";
    const std::regex written("(weight=|key\\[[0-9]+\\]=|is )(" + number +
                             "|1073741823)(?=\\n|-?[0-9]+ - |$)");
    const std::regex any("(weight=|key\\[[0-9]+\\]=|is )");
    const auto count = [&run](const std::regex& r) {
      return std::distance(std::sregex_iterator(run.out.begin(), run.out.end(), r),
                           std::sregex_iterator());
    };
    EXPECT_EQ(count(written), count(any)) << "a number not written with " << places << " places";

    std::string problem;
    const std::optional<Trace> trace = readTrace(inUnits(run.out, places), g.V, src, {}, problem);
    ASSERT_TRUE(trace) << problem << "\n" << run.out;
    expectMinimumSpanningTree(g, src, *trace);  // the total, in units, is Kruskal's
    expectBlocksWalkingWholeLists(g, src, *trace);
    if (HasFailure()) break;
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, MinimumSpanningTreeOracle, testing::Range(0, kShards));

}  // namespace
