// Stress test: a few hundred random small graphs, each written to a file,
// traced by prim-trace-file and judged by what a minimum spanning tree is,
// with code of its own:
//  - the total is the weight of a minimum spanning forest of vertex 0's
//    component (Kruskal with union-find), counting only edges lighter than
//    the initial key 1073741823, which never lower a key;
//  - the tree lines form a tree over exactly that component, whose edges
//    (the lightest between each vertex and its parent) add up to the total;
//  - the trace falls into blocks, one per entry taken from the queue, each
//    walking its vertex's whole adjacency list in order: a vertex is taken
//    once more for every time its key was lowered, and is traced each time;
//  - every state line shows the neighbour's flag and key as the trace so far
//    has set them, and a key is lowered exactly when the rule says so;
//  - given far more bytes of input than it needs, the run reads exactly one
//    per examined entry.
// The graphs come in shards, a CTest test each. A failure prints the seed,
// the graph file and the command that reruns it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "programs.h"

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

std::string describe(unsigned seed, const std::string& path, const std::string& text) {
  return "seed " + std::to_string(seed) + "; the graph file:\n" + text +
         "rerun with: " + kPrimTraceFile + " " + path + " </dev/null";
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

// Vertices joined to 0 by edges lighter than kNoEdgeKey.
std::vector<bool> componentOfZero(const TestGraph& g) {
  std::vector<bool> reached(g.V, false);
  std::vector<int> stack = {0};
  reached[0] = true;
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

// --- Reading the trace ----------------------------------------------------

struct Step {
  int u, v, w;
  bool vInMST;
  std::int64_t vKey;  // as shown; readTrace checks it is the key last set for v
  bool lowered;
};

struct Trace {
  std::vector<Step> steps;
  std::vector<int> parent;  // parent[x] from the tree lines; parent[0] unused
  std::int64_t total = 0;
};

class Reader {
 public:
  explicit Reader(std::string_view text) : rest_(text) {}
  bool atEnd() const { return rest_.empty(); }
  bool eat(std::string_view expected) {
    if (rest_.substr(0, expected.size()) != expected) return false;
    rest_.remove_prefix(expected.size());
    return true;
  }
  std::optional<std::int64_t> number() {
    std::size_t n = rest_.substr(0, 1) == "-" ? 1 : 0;
    const std::size_t digitsStart = n;
    while (n < rest_.size() && n < 21 && rest_[n] >= '0' && rest_[n] <= '9') ++n;
    if (n == digitsStart) return std::nullopt;
    const std::int64_t value = std::stoll(std::string(rest_.substr(0, n)));
    rest_.remove_prefix(n);
    return value;
  }
  bool eatNumber(std::int64_t expected) { return eat(std::to_string(expected)); }
  std::string_view rest() const { return rest_; }

 private:
  std::string_view rest_;
};

// Reads the output of a run on `g`. The first tree line continues the last
// trace line, so the trace's own numbers are matched as the trace so far
// predicts them (a state line's key is the last key set for that vertex, a
// parent line names the step's u); a mismatch is reported, not guessed at.
std::optional<Trace> readTrace(const std::string& out, int V, std::string& problem) {
  const std::string totalText = "\nThe total weight of the spanning tree is ";
  const std::size_t totalAt = out.rfind(totalText);
  if (totalAt == std::string::npos) {
    problem = "no total line";
    return std::nullopt;
  }
  Trace trace;
  Reader totalReader(std::string_view(out).substr(totalAt + totalText.size()));
  const auto total = totalReader.number();
  if (!total || !totalReader.atEnd()) {
    problem = "the total line does not end in a number";
    return std::nullopt;
  }
  trace.total = *total;

  Reader in(std::string_view(out).substr(0, totalAt));
  std::vector<std::int64_t> key(V, kNoEdgeKey);
  key[0] = 0;
  auto fail = [&](const std::string& what) {
    problem = what + " at step " + std::to_string(trace.steps.size() + 1) +
              ", before: " + std::string(in.rest().substr(0, 60));
    return std::nullopt;
  };
  while (in.eat("\nu = ")) {
    Step s{};
    const auto u = in.number();
    if (!u || !in.eat(", v = ")) return fail("bad step line");
    const auto v = in.number();
    if (!v || !in.eat(", weight=")) return fail("bad step line");
    const auto w = in.number();
    if (!w || *u < 0 || *u >= V || *v < 0 || *v >= V) return fail("bad step line");
    s.u = static_cast<int>(*u);
    s.v = static_cast<int>(*v);
    s.w = static_cast<int>(*w);
    if (!in.eat("\ninMST[") || !in.eatNumber(s.v) || !in.eat("]=")) return fail("bad state line");
    if (in.eat("1")) {
      s.vInMST = true;
    } else if (!in.eat("0")) {
      return fail("bad flag");
    }
    if (!in.eat(", key[") || !in.eatNumber(s.v) || !in.eat("]=") || !in.eatNumber(key[s.v])) {
      return fail("state line without the key last set, " + std::to_string(key[s.v]) + ",");
    }
    s.vKey = key[s.v];
    if (in.eat("\nUpdate: key[")) {
      if (!in.eatNumber(s.v) || !in.eat("]=") || !in.eatNumber(s.w) || !in.eat("\nparent[") ||
          !in.eatNumber(s.v) || !in.eat("]=") || !in.eatNumber(s.u)) {
        return fail("bad update lines");
      }
      s.lowered = true;
      key[s.v] = s.w;
    }
    trace.steps.push_back(s);
  }
  trace.parent.assign(V, -1);
  for (int x = 1; x < V; ++x) {
    const auto p = in.number();
    if (!p || *p < -1 || *p >= V || !in.eat(" - ") || !in.eatNumber(x) || !in.eat("\n")) {
      return fail("bad tree line");
    }
    trace.parent[x] = static_cast<int>(*p);
  }
  if (!in.atEnd()) return fail("unexpected text");
  return trace;
}

// --- The checks -----------------------------------------------------------

void expectMinimumSpanningTree(const TestGraph& g, const Trace& t) {
  const std::vector<bool> inComponent = componentOfZero(g);
  EXPECT_EQ(t.total, kruskalWeight(g, inComponent)) << "total is not a minimum spanning tree's";

  std::int64_t treeWeight = 0;
  for (int x = 1; x < g.V; ++x) {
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
  for (int x = 1; x < g.V; ++x) {
    if (!inComponent[x]) continue;
    int walk = x;
    for (int hops = 0; walk != 0 && hops < g.V; ++hops) walk = t.parent[walk];
    EXPECT_EQ(walk, 0) << "following parents from " << x << " does not reach 0";
  }
}

void expectBlocksWalkingWholeLists(const TestGraph& g, const Trace& t) {
  const auto adj = adjacencyLists(g);
  const std::vector<bool> inComponent = componentOfZero(g);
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
      const Step& s = t.steps[i++];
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
    const int taken = lowerings[x] + (x == 0 ? 1 : 0);
    if (!adj[x].empty()) {
      EXPECT_EQ(blocks[x], taken) << "vertex " << x << " traced " << blocks[x] << " times";
    }
  }
}

class MinimumSpanningTreeOracle : public testing::TestWithParam<int> {};

TEST_P(MinimumSpanningTreeOracle, RandomGraphs) {
  const unsigned first = 1 + static_cast<unsigned>(GetParam() * kGraphsPerShard);
  for (unsigned seed = first; seed < first + kGraphsPerShard; ++seed) {
    const TestGraph g = randomGraph(seed);
    const std::string text = graphFileText(g.V, g.edges);
    const std::string path = scratchFile(text, "seed-" + std::to_string(seed));
    SCOPED_TRACE(describe(seed, path, text));
    ChildProcess child({kPrimTraceFile, path}, Input::Pipe, Output::Pipe);
    child.send(std::string(kInputBytes, 'x'));
    const Finished run = child.awaitEnd(std::chrono::seconds(10));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string problem;
    const std::optional<Trace> trace = readTrace(run.out, g.V, problem);
    ASSERT_TRUE(trace) << problem << "\n" << run.out;
    ASSERT_LT(trace->steps.size(), kInputBytes);
    EXPECT_EQ(kInputBytes - child.unreadInput(), trace->steps.size())
        << "bytes read, against examined entries";
    expectMinimumSpanningTree(g, *trace);
    expectBlocksWalkingWholeLists(g, *trace);
    if (HasFailure()) break;
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, MinimumSpanningTreeOracle, testing::Range(0, kShards));

}  // namespace
