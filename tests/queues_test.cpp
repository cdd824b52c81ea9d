// The three queues of Prim's run: keys (primMST), edges (the textbook's
// lazy version) and indexed (its eager version, with decrease-key).
//  - each run's events on the built-in graph and on Sedgewick and Wayne's
//    tinyEWG, against the runs worked out by hand in the comments below;
//  - the indexed heap against a plain list, under random inserts,
//    decreases and pops;
//  - random graphs with ties, pieces, decimals and any start, in process,
//    and with names, through --compare: the three trees weigh what
//    Kruskal's does, and each is a tree of lightest edges;
//  - --queue=edges and --queue=indexed byte for byte, with one byte of
//    input per step; --queue=keys as the plain run; --compare's table of
//    both graphs; the refusals;
//  - --explain with each queue: its sentences worked out by hand, on a
//    graph with ties, on names and decimals, and at a few steps of the
//    built-in run;
//  - --dot, --dot=N and --dot=graph with each queue: the caption, the
//    vertices' notes and the edges' looks at a few steps of the built-in
//    run, worked out by hand; --frames, one file a position.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numeric>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "builtin_run.h"
#include "child_process.h"
#include "graph.h"
#include "programs.h"
#include "run/edge_queue_prim.h"
#include "run/indexed_queue_prim.h"
#include "run/queue_counts.h"
#include "test_helpers.h"

namespace {

using Whole = Graph<WholeWeights>;
using Decimal = Graph<DecimalWeights>;

// --- The graphs worked by hand -------------------------------------------

const std::vector<Whole::Edge> kBuiltInEdges = {
    {0, 1, 4}, {0, 7, 8},  {1, 2, 8},  {1, 7, 11}, {2, 3, 7}, {2, 8, 2}, {2, 5, 4},
    {3, 4, 9}, {3, 5, 14}, {4, 5, 10}, {5, 6, 2},  {6, 7, 1}, {6, 8, 6}, {7, 8, 7}};

// tinyEWG, weights in hundredths. Its lists, in list order:
//   0: 7 .16, 4 .38, 2 .26, 6 .58        4: 5 .35, 7 .37, 0 .38, 6 .93
//   1: 5 .32, 7 .19, 2 .36, 3 .29        5: 4 .35, 7 .28, 1 .32
//   2: 3 .17, 0 .26, 1 .36, 7 .34, 6 .40 6: 2 .40, 3 .52, 0 .58, 4 .93
//   3: 2 .17, 1 .29, 6 .52               7: 4 .37, 5 .28, 0 .16, 1 .19, 2 .34
const std::vector<Whole::Edge> kTinyEwgHundredths = {
    {4, 5, 35}, {4, 7, 37}, {5, 7, 28}, {0, 7, 16}, {1, 5, 32}, {0, 4, 38}, {2, 3, 17}, {1, 7, 19},
    {0, 2, 26}, {1, 2, 36}, {1, 3, 29}, {2, 7, 34}, {6, 2, 40}, {3, 6, 52}, {6, 0, 58}, {6, 4, 93}};

const char kTinyEwgText[] =
    "8\n16\n4 5 0.35\n4 7 0.37\n5 7 0.28\n0 7 0.16\n1 5 0.32\n0 4 0.38\n2 3 0.17\n"
    "1 7 0.19\n0 2 0.26\n1 2 0.36\n1 3 0.29\n2 7 0.34\n6 2 0.40\n3 6 0.52\n6 0 0.58\n"
    "6 4 0.93\n";

std::vector<Decimal::Edge> inHundredths(const std::vector<Whole::Edge>& edges) {
  std::vector<Decimal::Edge> out;
  out.reserve(edges.size());
  for (const auto& e : edges) out.push_back({e.u, e.v, e.w * (DecimalWeights::kUnit / 100)});
  return out;
}

// Each run as a line of words: what left the queue, what went in.
struct EdgeEvents : EdgeQueueVisitor<WholeWeights> {
  std::string said;
  void edgeTaken(const Arc& a, bool joins) {
    said += (joins ? "take " : "drop ") + std::to_string(a.u) + "-" + std::to_string(a.v) + " ";
  }
};

struct IndexedEvents : IndexedQueueVisitor<WholeWeights> {
  std::string said;
  void vertexTaken(int v, int /*key*/) { said += "take " + std::to_string(v) + " "; }
  void keyDecreased(int v, int key, int parent) {
    said += "decrease " + std::to_string(v) + " to " + std::to_string(key) + " from " +
            std::to_string(parent) + " ";
  }
};

struct Figures {
  std::int64_t pushed, taken, dropped, decreased, largest, steps, total;
};

void expectFigures(const QueueCounts<WholeWeights>& c, const Figures& f, const char* queue) {
  EXPECT_EQ(c.pushed, f.pushed) << queue << " pushed";
  EXPECT_EQ(c.taken, f.taken) << queue << " taken";
  EXPECT_EQ(c.dropped, f.dropped) << queue << " stale or dropped";
  EXPECT_EQ(c.decreased, f.decreased) << queue << " decreased";
  EXPECT_EQ(c.largest, f.largest) << queue << " largest";
  EXPECT_EQ(c.steps, f.steps) << queue << " steps";
  EXPECT_EQ(c.total, f.total) << queue << " total";
}

// Built-in graph from 0. keys: the 13 entries the run takes (Part of
// prim-trace's own table), 4 stale; the queue holds 6 after vertex 5's walk
// ((8,7) (7,3) (6,6) (7,7) (10,4) (2,6)). edges: 0-1 4 joins 1; of 0-7 8
// and 1-2 8 the one pushed first, 0-7, joins 7; then 7-6 1, 6-5 2, 5-2 4
// (8 waiting after 2's walk), 2-8 2; 6-8 and 7-8 are dropped; 2-3 7; 1-2
// dropped; 3-4 9; then 5-4, 1-7, 5-3 dropped: 14 pushed, 6 dropped, 28
// entries examined + 6 drops. indexed: 0, 1, then 2 (key 8, lower than 7's
// 8), 8 (decreasing 7 to 7), 5 (decreasing 6 to 2), 6 (7 to 1), 7, 3
// (4 to 9), 4; at most 4 wait.
TEST(QueuesByHand, BuiltInGraph) {
  const Whole g(9, kBuiltInEdges);
  const auto all = countQueues(g, 0);
  expectFigures(all[0], {13, 13, 4, 0, 6, 41, 37}, "keys");
  expectFigures(all[1], {14, 14, 6, 0, 8, 34, 37}, "edges");
  expectFigures(all[2], {9, 9, 0, 4, 4, 28, 37}, "indexed");
  EXPECT_EQ(all[1].parent, (std::vector<int>{-1, 0, 5, 2, 3, 6, 7, 0, 2}));
  EXPECT_EQ(all[2].parent, (std::vector<int>{-1, 0, 1, 2, 3, 2, 5, 6, 2}));

  EdgeEvents edges;
  edgeQueuePrim(g, edges, 0);
  EXPECT_EQ(edges.said,
            "take 0-1 take 0-7 take 7-6 take 6-5 take 5-2 take 2-8 drop 6-8 drop 7-8 take 2-3 "
            "drop 1-2 take 3-4 drop 5-4 drop 1-7 drop 5-3 ");
  IndexedEvents indexed;
  indexedQueuePrim(g, indexed, 0);
  EXPECT_EQ(indexed.said,
            "take 0 take 1 take 2 take 8 decrease 7 to 7 from 8 take 5 decrease 6 to 2 from 5 "
            "take 6 decrease 7 to 1 from 6 take 7 take 3 decrease 4 to 9 from 3 take 4 ");
}

// tinyEWG from 0, in hundredths. keys: (0,0); (16,7); (19,1); (26,2); (17,3);
// (28,5); (29,3) stale; (35,4); (37,4) and (38,4) stale; (40,6); (58,6)
// stale: 12 taken, 4 stale, 7 waiting after 2's walk; the lists of 3, 4 and
// 6 walked 2, 3 and 2 times: 4+5+4+5+3+3+3+4+4+4+4+4 = 47 steps. edges: 0-7,
// 7-1, 0-2, 2-3, 7-5 join (10 waiting after 2's, 3's and 5's walks); 1-3,
// 1-5, 7-2 dropped; 5-4 joins; 1-2, 7-4, 0-4 dropped; 2-6 joins; 3-6, 0-6,
// 4-6 dropped: 16 taken, 9 dropped, 32 entries + 9 drops. indexed: 0, 7
// (4 to 37), 1, 2 (3 to 17, 6 to 40), 3, 5 (4 to 35), 4, 6: 8 inserted, 4
// decreased, at most 5 waiting, every list walked once.
TEST(QueuesByHand, TinyEwg) {
  const Whole g(8, kTinyEwgHundredths);
  const auto all = countQueues(g, 0);
  expectFigures(all[0], {12, 12, 4, 0, 7, 47, 181}, "keys");
  expectFigures(all[1], {16, 16, 9, 0, 10, 41, 181}, "edges");
  expectFigures(all[2], {8, 8, 0, 4, 5, 32, 181}, "indexed");

  EdgeEvents edges;
  edgeQueuePrim(g, edges, 0);
  EXPECT_EQ(edges.said,
            "take 0-7 take 7-1 take 0-2 take 2-3 take 7-5 drop 1-3 drop 1-5 drop 7-2 take 5-4 "
            "drop 1-2 drop 7-4 drop 0-4 take 2-6 drop 3-6 drop 0-6 drop 4-6 ");
  IndexedEvents indexed;
  indexedQueuePrim(g, indexed, 0);
  EXPECT_EQ(indexed.said,
            "take 0 take 7 decrease 4 to 37 from 7 take 1 take 2 decrease 3 to 17 from 2 "
            "decrease 6 to 40 from 2 take 3 take 5 decrease 4 to 35 from 5 take 4 take 6 ");

  // The same with the file's two places, kept exactly.
  const Decimal d(8, inHundredths(kTinyEwgHundredths));
  const auto exact = countQueues(d, 0);
  for (const auto& c : exact) EXPECT_EQ(c.total, DecimalWeights::Total(1'810'000'000));
}

// A run stopped at a pause stops there, and grows no tree.
TEST(QueuesByHand, StopAtAPause) {
  struct StopAtThird : EdgeQueueVisitor<WholeWeights> {
    int pauses = 0;
    bool grown = false;
    bool pause() { return ++pauses < 3; }
    void treeGrown(const std::vector<int>& /*parent*/, int /*src*/, std::int64_t /*total*/) {
      grown = true;
    }
  };
  const Whole g(9, kBuiltInEdges);
  StopAtThird edges;
  edgeQueuePrim(g, edges, 0);
  EXPECT_EQ(edges.pauses, 3);
  EXPECT_FALSE(edges.grown);
  struct StopAtThirdIndexed : IndexedQueueVisitor<WholeWeights> {
    int pauses = 0;
    bool grown = false;
    bool pause() { return ++pauses < 3; }
    void treeGrown(const std::vector<int>& /*parent*/, int /*src*/, std::int64_t /*total*/) {
      grown = true;
    }
  };
  StopAtThirdIndexed indexed;
  indexedQueuePrim(g, indexed, 0);
  EXPECT_EQ(indexed.pauses, 3);
  EXPECT_FALSE(indexed.grown);
}

// --- The indexed heap -----------------------------------------------------

TEST(IndexedHeap, AgainstAPlainList) {
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    const int V = 1 + static_cast<int>(rng() % 20);
    IndexedHeap<int> heap(V);
    std::vector<int> key(V, 0);
    std::vector<bool> waiting(V, false);
    for (int op = 0; op < 100; ++op) {
      const int v = static_cast<int>(rng() % static_cast<unsigned>(V));
      const int k = static_cast<int>(rng() % 8);  // few keys: many ties
      if (!waiting[v]) {
        heap.insert(v, k);
        key[v] = k;
        waiting[v] = true;
      } else if (k <= key[v] && rng() % 2 == 0) {
        heap.decrease(v, k);
        key[v] = k;
      } else {
        int least = -1;
        for (int x = 0; x < V; ++x) {
          if (waiting[x] && (least < 0 || key[x] < key[least])) least = x;
        }
        ASSERT_EQ(heap.pop(), least) << "round " << round << " op " << op;
        waiting[least] = false;
      }
      ASSERT_TRUE(heap.check()) << "round " << round << " op " << op;
      ASSERT_EQ(heap.size(),
                static_cast<std::size_t>(std::count(waiting.begin(), waiting.end(), true)));
      for (int x = 0; x < V; ++x) ASSERT_EQ(heap.contains(x), static_cast<bool>(waiting[x]));
    }
  }
}

// --- Random graphs against Kruskal ----------------------------------------

struct RandomGraph {
  int V;
  std::vector<Decimal::Edge> edges;  // weights in billionths
};

// 1 to 12 vertices, up to 30 edges, some on part of the vertices only (so
// that pieces stay apart); weights from a few values, so that ties are
// common, negatives, zero and self-loops and parallel edges included;
// every `places`-th digit of them used.
RandomGraph randomGraph(std::mt19937& rng, int places) {
  const auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  RandomGraph g{1 + below(12), {}};
  const int used = below(3) == 0 ? 1 + below(g.V) : g.V;
  std::int64_t unit = DecimalWeights::kUnit;
  for (int p = 0; p < places; ++p) unit /= 10;
  const int edges = below(31);
  for (int e = 0; e < edges; ++e)
    g.edges.push_back({below(used), below(used), (below(9) - 2) * unit});
  return g;
}

// Kruskal's weight over src's piece, and which vertices the piece holds.
DecimalWeights::Total kruskal(const RandomGraph& g, int src, std::vector<bool>& piece) {
  std::vector<int> root(g.V);
  std::iota(root.begin(), root.end(), 0);
  const auto find = [&root](int x) {
    while (root[x] != x) x = root[x] = root[root[x]];
    return x;
  };
  std::vector<Decimal::Edge> sorted = g.edges;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.w < b.w; });
  std::vector<Decimal::Edge> tree;
  for (const auto& e : sorted) {
    const int a = find(e.u);
    const int b = find(e.v);
    if (a != b) {
      root[a] = b;
      tree.push_back(e);
    }
  }
  piece.assign(g.V, false);
  DecimalWeights::Total total = 0;
  for (int x = 0; x < g.V; ++x) piece[x] = find(x) == find(src);
  for (const auto& e : tree) {
    if (piece[e.u]) total += e.w;
  }
  return total;
}

// The parents make a tree over src's piece, each joined by an edge of the
// graph, whose weights add up to the run's total.
void expectTreeOfPiece(const RandomGraph& g, int src, const std::vector<bool>& piece,
                       const QueueCounts<DecimalWeights>& c, const char* queue) {
  DecimalWeights::Total sum = 0;
  for (int x = 0; x < g.V; ++x) {
    if (x == src) continue;
    const int p = c.parent[x];
    if (!piece[x]) {
      EXPECT_EQ(p, -1) << queue << ": vertex " << x << " of another piece has a parent";
      continue;
    }
    ASSERT_TRUE(p >= 0 && p < g.V && piece[p]) << queue << ": vertex " << x << " parent " << p;
    std::int64_t lightest = INT64_MAX;
    for (const auto& e : g.edges) {
      if ((e.u == x && e.v == p) || (e.u == p && e.v == x)) lightest = std::min(lightest, e.w);
    }
    ASSERT_NE(lightest, INT64_MAX) << queue << ": no edge " << p << "-" << x;
    sum += lightest;
    int walk = x;
    for (int hops = 0; walk != src && walk >= 0 && hops < g.V; ++hops) walk = c.parent[walk];
    EXPECT_EQ(walk, src) << queue << ": the parents of " << x << " do not lead to the start";
  }
  EXPECT_EQ(sum, c.total) << queue << ": the tree's edges do not add up to its total";
}

TEST(QueuesAgainstKruskal, RandomGraphsFromAnyStart) {
  std::mt19937 rng(2027);
  for (int round = 0; round < 600; ++round) {
    const int places = round % 4 == 0 ? 0 : round % 10;
    const RandomGraph g = randomGraph(rng, places);
    const int src = static_cast<int>(rng() % static_cast<unsigned>(g.V));
    std::vector<bool> piece;
    const DecimalWeights::Total expected = kruskal(g, src, piece);
    const Decimal graph(g.V, g.edges);
    const auto all = countQueues(graph, src);
    const std::int64_t inPiece = std::count(piece.begin(), piece.end(), true);
    const char* names[] = {"keys", "edges", "indexed"};
    for (std::size_t q = 0; q < all.size(); ++q) {
      SCOPED_TRACE("round " + std::to_string(round) + ", " + names[q]);
      EXPECT_EQ(all[q].total, expected) << "not Kruskal's weight";
      expectTreeOfPiece(g, src, piece, all[q], names[q]);
      EXPECT_EQ(all[q].taken, all[q].pushed) << "the queue did not run empty";
      // The edges queue holds no entry for the start.
      const std::int64_t joinedByEntry = inPiece - (q == 1 ? 1 : 0);
      EXPECT_EQ(all[q].taken - all[q].dropped, joinedByEntry) << "a vertex joined other than once";
    }
    EXPECT_EQ(all[2].dropped, 0);
    EXPECT_EQ(all[0].decreased + all[1].decreased, 0);
    EXPECT_LE(all[2].largest, g.V);
    // Each list walked once by the edges and indexed queues; the edges
    // queue's steps are those and its drops.
    EXPECT_EQ(all[1].steps, all[2].steps + all[1].dropped);
    EXPECT_GE(all[0].steps, all[2].steps);
  }
}

// --- Through the program --------------------------------------------------

void expectRefused(const std::vector<std::string>& args, const std::string& says) {
  std::vector<std::string> argv = {kPrimTraceFile};
  argv.insert(argv.end(), args.begin(), args.end());
  const Finished run = runToEnd(argv, Input::Empty);
  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_EQ(run.out, "");
  expectOneLine(run.err);
  EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
}

const std::string kBuiltIn = kExamples + "/builtin-graph.txt";

TEST(QueueOption, RefusesWhatItCannotDo) {
  const std::string file = kBuiltIn;
  expectRefused({"--queue=heap", file},
                "--queue=KIND: expected keys, edges or indexed, found \"heap\"");
  expectRefused({"--queue=", file}, "expected keys, edges or indexed, found \"\"");
  expectRefused({"--queue", "Keys", file}, "expected keys, edges or indexed");
  expectRefused({"--exam", "--queue=edges", file},
                "--queue=edges: --exam shows the keys queue only");
  expectRefused({"--queue=indexed", "--exam=solution", file},
                "--exam=solution shows the keys queue only");
  expectRefused({"--compare", "--dot", file},
                "--compare writes the table of the three queues, and --dot");
  expectRefused({"--html", "--compare", file}, "and --html writes something else");
  expectRefused({"--compare", "--explain", file}, "and --explain writes something else");
  expectRefused({"--compare", "--queue=keys", file}, "--compare runs all three queues");
  expectRefused({"--compare", "--queue=wrong", file}, "expected keys, edges or indexed");
  expectRefused({"--queue=edges", "--dot=35", file},
                "--dot=N: expected a step from 0 to 34, the adjacency entries that the run of " +
                    file + " examines and the edges it drops; found \"35\"");
  expectRefused({"--queue=indexed", "--dot=29", file}, "expected a step from 0 to 28");
}

TEST(QueueOption, KeysIsThePlainRun) {
  for (const char* queue : {"--queue=keys", "--qu=keys"}) {
    const Finished run = runToEnd({kPrimTraceFile, queue, kBuiltIn}, Input::Empty);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, joined(kBuiltInSteps) + kBuiltInTail);
    EXPECT_EQ(run.err, "");
  }
  const Finished dot = runToEnd({kPrimTraceFile, "--queue=keys", "--dot", kBuiltIn}, Input::Empty);
  const Finished plain = runToEnd({kPrimTraceFile, "--dot", kBuiltIn}, Input::Empty);
  EXPECT_EQ(dot.exitCode, 0);
  EXPECT_EQ(dot.out, plain.out);
}

struct TraceCase {
  const char* name;
  std::vector<std::string> args;  // the file's path is added last
  const char* file;
  std::vector<std::string> steps;  // what each pause shows
  const char* tail;
};

void PrintTo(const TraceCase& c, std::ostream* os) { *os << c.name; }

// tie.txt, lists 0: (2,5) (1,5); 1: (0,5) (3,2); 2: (0,5) (3,2); 3: (1,2) (2,2).
// edges: 0-2 and 0-1 of weight 5: 0-2, pushed first, leaves first; 2-3 joins
// 3, 3-1 joins 1, and 0-1 is dropped at last, a step of its own.
// indexed: 2 and 1 inserted at 5, 1 the lower leaves first; 3 inserted at 2,
// then 2 decreased from 5 to 2 by 3.
// "a b 0.5 / b c 0.25 / a c 1" from c: lists a: (b,.5) (c,1); b: (a,.5)
// (c,.25); c: (b,.25) (a,1), every weight with two places.
// clang-format off
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
const TraceCase kTraceCases[] = {
    {"EdgesOnATie", {"--queue=edges"}, "4 4\n0 2 5\n0 1 5\n1 3 2\n2 3 2\n",
     {"\nu = 0, v = 2, weight=5" "\ninMST[2]=0" "\nPush: 0 - 2, weight=5",
      "\nu = 0, v = 1, weight=5" "\ninMST[1]=0" "\nPush: 0 - 1, weight=5",
      "\nTake: 0 - 2, weight=5" "\nparent[2]=0" "\nu = 2, v = 0, weight=5" "\ninMST[0]=1",
      "\nu = 2, v = 3, weight=2" "\ninMST[3]=0" "\nPush: 2 - 3, weight=2",
      "\nTake: 2 - 3, weight=2" "\nparent[3]=2" "\nu = 3, v = 1, weight=2" "\ninMST[1]=0"
      "\nPush: 3 - 1, weight=2",
      "\nu = 3, v = 2, weight=2" "\ninMST[2]=1",
      "\nTake: 3 - 1, weight=2" "\nparent[1]=3" "\nu = 1, v = 0, weight=5" "\ninMST[0]=1",
      "\nu = 1, v = 3, weight=2" "\ninMST[3]=1",
      "\nDrop: 0 - 1, weight=5"},
     "3 - 1\n0 - 2\n2 - 3\n\nThe total weight of the spanning tree is 9"},
    {"IndexedOnATie", {"--queue=indexed"}, "4 4\n0 2 5\n0 1 5\n1 3 2\n2 3 2\n",
     {"\nu = 0, v = 2, weight=5" "\ninMST[2]=0, key[2]=1073741823" "\nInsert: key[2]=5" "\nparent[2]=0",
      "\nu = 0, v = 1, weight=5" "\ninMST[1]=0, key[1]=1073741823" "\nInsert: key[1]=5" "\nparent[1]=0",
      "\nu = 1, v = 0, weight=5" "\ninMST[0]=1, key[0]=0",
      "\nu = 1, v = 3, weight=2" "\ninMST[3]=0, key[3]=1073741823" "\nInsert: key[3]=2" "\nparent[3]=1",
      "\nu = 3, v = 1, weight=2" "\ninMST[1]=1, key[1]=5",
      "\nu = 3, v = 2, weight=2" "\ninMST[2]=0, key[2]=5" "\nDecrease: key[2]=2" "\nparent[2]=3",
      "\nu = 2, v = 0, weight=5" "\ninMST[0]=1, key[0]=0",
      "\nu = 2, v = 3, weight=2" "\ninMST[3]=1, key[3]=2"},
     "0 - 1\n3 - 2\n1 - 3\n\nThe total weight of the spanning tree is 9"},
    {"EdgesNamedDecimalFromC", {"--queue=edges", "--start", "c"}, "a b 0.5\nb c 0.25\na c 1\n",
     {"\nu = c, v = b, weight=0.25" "\ninMST[b]=0" "\nPush: c - b, weight=0.25",
      "\nu = c, v = a, weight=1.00" "\ninMST[a]=0" "\nPush: c - a, weight=1.00",
      "\nTake: c - b, weight=0.25" "\nparent[b]=c" "\nu = b, v = a, weight=0.50" "\ninMST[a]=0"
      "\nPush: b - a, weight=0.50",
      "\nu = b, v = c, weight=0.25" "\ninMST[c]=1",
      "\nTake: b - a, weight=0.50" "\nparent[a]=b" "\nu = a, v = b, weight=0.50" "\ninMST[b]=1",
      "\nu = a, v = c, weight=1.00" "\ninMST[c]=1",
      "\nDrop: c - a, weight=1.00"},
     "b - a\nc - b\n\nThe total weight of the spanning tree is 0.75"},
    {"IndexedNamedDecimalFromC", {"--start", "c", "--queue=indexed"}, "a b 0.5\nb c 0.25\na c 1\n",
     {"\nu = c, v = b, weight=0.25" "\ninMST[b]=0, key[b]=1073741823" "\nInsert: key[b]=0.25" "\nparent[b]=c",
      "\nu = c, v = a, weight=1.00" "\ninMST[a]=0, key[a]=1073741823" "\nInsert: key[a]=1.00" "\nparent[a]=c",
      "\nu = b, v = a, weight=0.50" "\ninMST[a]=0, key[a]=1.00" "\nDecrease: key[a]=0.50" "\nparent[a]=b",
      "\nu = b, v = c, weight=0.25" "\ninMST[c]=1, key[c]=0.00",
      "\nu = a, v = b, weight=0.50" "\ninMST[b]=1, key[b]=0.25",
      "\nu = a, v = c, weight=1.00" "\ninMST[c]=1, key[c]=0.00"},
     "b - a\nc - b\n\nThe total weight of the spanning tree is 0.75"},
    // Vertices 2 and 3 are never reached: parent -1.
    {"EdgesTwoPieces", {"--queue=edges"}, "4 2\n0 1 3\n2 3 1\n",
     {"\nu = 0, v = 1, weight=3" "\ninMST[1]=0" "\nPush: 0 - 1, weight=3",
      "\nTake: 0 - 1, weight=3" "\nparent[1]=0" "\nu = 1, v = 0, weight=3" "\ninMST[0]=1"},
     "0 - 1\n-1 - 2\n-1 - 3\n\nThe total weight of the spanning tree is 3"},
};
// NOLINTEND(bugprone-suspicious-missing-comma)
// clang-format on

class QueueTraceByHand : public testing::TestWithParam<TraceCase> {};

TEST_P(QueueTraceByHand, AtTheEndOfInput) {
  const TraceCase& c = GetParam();
  std::vector<std::string> argv = {kPrimTraceFile};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  argv.push_back(scratchFile(c.file));
  const Finished run = runToEnd(argv, Input::Empty);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, joined(c.steps) + c.tail);
}

// Each byte typed shows exactly the next step, and the run reads one byte a step.
TEST_P(QueueTraceByHand, OneByteAStep) {
  const TraceCase& c = GetParam();
  std::vector<std::string> argv = {kPrimTraceFile};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  argv.push_back(scratchFile(c.file));
  ChildProcess child(argv, Input::Pipe, Output::Pipe);
  std::string shown;
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    if (i > 0) child.send("x");
    shown += c.steps[i];
    ASSERT_EQ(child.readOutputUntil(shown.size()), shown) << "after " << i << " bytes";
    ASSERT_TRUE(child.awaitInputRead()) << "step " << i + 1 << " left a byte unread";
  }
  child.send("xyz\n");  // one for the last pause, three to spare
  const Finished run = child.awaitEnd();
  EXPECT_EQ(child.unreadInput(), 3u) << "read other than one byte per pause";
  EXPECT_EQ(run.out, shown + c.tail);
  EXPECT_EQ(run.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, QueueTraceByHand, testing::ValuesIn(kTraceCases), CaseName());

// --- --explain with each queue -----------------------------------------

// Each step's sentence, worked out by hand from the lists written above
// kTraceCases, goes on a line of its own before the step's trace lines;
// the line that sums the run up follows the total.
struct ExplainCase {
  const char* name;  // of the kTraceCases row whose steps these are
  std::vector<std::string> sentences;
  const char* summary;
};

void PrintTo(const ExplainCase& c, std::ostream* os) { *os << c.name; }

// Sentences are split over lines, as the lists above are.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
const ExplainCase kExplainCases[] = {
    {"EdgesOnATie",
     {"0's list is walked, as 0 starts the tree; the edge to 2, of weight 5, goes into the "
      "queue: 2 is not in the tree.",
      "0's list is walked, as 0 starts the tree; the edge to 1, of weight 5, goes into the "
      "queue: 1 is not in the tree.",
      "0-2 5 leaves the queue, and 2 joins the tree with it, weight 5; the edge to 0, of weight "
      "5, stays out of the queue: 0 is in the tree.",
      "2's list is walked, since 2 joined the tree; the edge to 3, of weight 2, goes into the "
      "queue: 3 is not in the tree.",
      "2-3 2 leaves the queue, and 3 joins the tree with it, weight 2; the edge to 1, of weight "
      "2, goes into the queue: 1 is not in the tree.",
      "3's list is walked, since 3 joined the tree; the edge to 2, of weight 2, stays out of the "
      "queue: 2 is in the tree.",
      "3-1 2 leaves the queue, and 1 joins the tree with it, weight 2; the edge to 0, of weight "
      "5, stays out of the queue: 0 is in the tree.",
      "1's list is walked, since 1 joined the tree; the edge to 3, of weight 2, stays out of the "
      "queue: 3 is in the tree.",
      "0-1 5 leaves the queue and is dropped: 0 and 1 are both in the tree."},
     "In all, 4 edges went into the queue and left it (1 dropped), and the run took 9 steps."},
    {"IndexedOnATie",
     {"(0, 0) leaves the queue, and 0 joins the tree with weight 0; the edge to 2, of weight 5, "
      "inserts 2 into the queue with key 5: 2 now hangs from 0.",
      "0's list is walked, since (0, 0) left the queue; the edge to 1, of weight 5, inserts 1 "
      "into the queue with key 5: 1 now hangs from 0.",
      "(5, 1) leaves the queue, and 1 joins the tree with weight 5; the edge to 0, of weight 5, "
      "changes nothing: 0 is in the tree.",
      "1's list is walked, since (5, 1) left the queue; the edge to 3, of weight 2, inserts 3 "
      "into the queue with key 2: 3 now hangs from 1.",
      "(2, 3) leaves the queue, and 3 joins the tree with weight 2; the edge to 1, of weight 2, "
      "changes nothing: 1 is in the tree.",
      "3's list is walked, since (2, 3) left the queue; the edge to 2, of weight 2, decreases "
      "2's key in place from 5 to 2: 2 now hangs from 3.",
      "(2, 2) leaves the queue, and 2 joins the tree with weight 2; the edge to 0, of weight 5, "
      "changes nothing: 0 is in the tree.",
      "2's list is walked, since (2, 2) left the queue; the edge to 3, of weight 2, changes "
      "nothing: 3 is in the tree."},
     "In all, 4 vertices went into the queue and left it, 1 key was decreased in place, and the "
     "run took 8 steps."},
    {"EdgesNamedDecimalFromC",
     {"c's list is walked, as c starts the tree; the edge to b, of weight 0.25, goes into the "
      "queue: b is not in the tree.",
      "c's list is walked, as c starts the tree; the edge to a, of weight 1.00, goes into the "
      "queue: a is not in the tree.",
      "c-b 0.25 leaves the queue, and b joins the tree with it, weight 0.25; the edge to a, of "
      "weight 0.50, goes into the queue: a is not in the tree.",
      "b's list is walked, since b joined the tree; the edge to c, of weight 0.25, stays out of "
      "the queue: c is in the tree.",
      "b-a 0.50 leaves the queue, and a joins the tree with it, weight 0.50; the edge to b, of "
      "weight 0.50, stays out of the queue: b is in the tree.",
      "a's list is walked, since a joined the tree; the edge to c, of weight 1.00, stays out of "
      "the queue: c is in the tree.",
      "c-a 1.00 leaves the queue and is dropped: c and a are both in the tree."},
     "In all, 3 edges went into the queue and left it (1 dropped), and the run took 7 steps."},
    {"IndexedNamedDecimalFromC",
     {"(0.00, c) leaves the queue, and c joins the tree with weight 0.00; the edge to b, of "
      "weight 0.25, inserts b into the queue with key 0.25: b now hangs from c.",
      "c's list is walked, since (0.00, c) left the queue; the edge to a, of weight 1.00, "
      "inserts a into the queue with key 1.00: a now hangs from c.",
      "(0.25, b) leaves the queue, and b joins the tree with weight 0.25; the edge to a, of "
      "weight 0.50, decreases a's key in place from 1.00 to 0.50: a now hangs from b.",
      "b's list is walked, since (0.25, b) left the queue; the edge to c, of weight 0.25, "
      "changes nothing: c is in the tree.",
      "(0.50, a) leaves the queue, and a joins the tree with weight 0.50; the edge to b, of "
      "weight 0.50, changes nothing: b is in the tree.",
      "a's list is walked, since (0.50, a) left the queue; the edge to c, of weight 1.00, "
      "changes nothing: c is in the tree."},
     "In all, 3 vertices went into the queue and left it, 1 key was decreased in place, and the "
     "run took 6 steps."},
};
// NOLINTEND(bugprone-suspicious-missing-comma)

const TraceCase& traceCase(const std::string& name) {
  for (const TraceCase& c : kTraceCases) {
    if (name == c.name) return c;
  }
  throw std::logic_error("no trace case " + name);
}

class QueueExplainByHand : public testing::TestWithParam<ExplainCase> {};

// Each sentence before its step's lines, the summary after the total; and
// without the lines of words, the plain trace.
TEST_P(QueueExplainByHand, SaysEveryStep) {
  const ExplainCase& e = GetParam();
  const TraceCase& c = traceCase(e.name);
  ASSERT_EQ(e.sentences.size(), c.steps.size());
  std::vector<std::string> argv = {kPrimTraceFile, "--explain"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  argv.push_back(scratchFile(c.file));
  std::string expected;
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    expected += "\n# " + e.sentences[i] + c.steps[i];
  }
  expected += std::string(c.tail) + "\n# " + e.summary;
  const Finished run = runToEnd(argv, Input::Empty);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, expected);
}

// One byte a step still: each step's sentence and lines come at its pause.
TEST_P(QueueExplainByHand, OneByteAStep) {
  const ExplainCase& e = GetParam();
  const TraceCase& c = traceCase(e.name);
  std::vector<std::string> argv = {kPrimTraceFile, "--explain"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  argv.push_back(scratchFile(c.file));
  ChildProcess child(argv, Input::Pipe, Output::Pipe);
  std::string shown;
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    if (i > 0) child.send("x");
    shown += "\n# " + e.sentences[i] + c.steps[i];
    ASSERT_EQ(child.readOutputUntil(shown.size()), shown) << "after " << i << " bytes";
    ASSERT_TRUE(child.awaitInputRead()) << "step " << i + 1 << " left a byte unread";
  }
  child.send("x");
  const Finished run = child.awaitEnd();
  EXPECT_EQ(run.out, shown + c.tail + "\n# " + e.summary);
}

INSTANTIATE_TEST_SUITE_P(Cases, QueueExplainByHand, testing::ValuesIn(kExplainCases), CaseName());

// The lines of an output that start with "# ", without it.
std::vector<std::string> sentences(const std::string& out) {
  std::vector<std::string> said;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("# ", 0) == 0) said.push_back(line.substr(2));
  }
  return said;
}

// The built-in run, at the steps worked out by hand in QueuesByHand: the
// edges queue's drops (steps 24, 25, 29, 32 to 34) and the indexed
// queue's decreases (steps 12, 16, 18, 25) and a key not lowered (step 5).
TEST(QueueExplain, TheBuiltInRunsDropsAndDecreases) {
  const Finished edges =
      runToEnd({kPrimTraceFile, "--explain", "--queue=edges", kBuiltIn}, Input::Empty);
  EXPECT_EQ(edges.exitCode, 0) << edges.err;
  const std::vector<std::string> e = sentences(edges.out);
  ASSERT_EQ(e.size(), 35u);  // 34 steps and the summary
  EXPECT_EQ(e[23], "6-8 6 leaves the queue and is dropped: 6 and 8 are both in the tree.");
  EXPECT_EQ(e[24], "7-8 7 leaves the queue and is dropped: 7 and 8 are both in the tree.");
  EXPECT_EQ(e[25],
            "2-3 7 leaves the queue, and 3 joins the tree with it, weight 7; the edge to 2, of "
            "weight 7, stays out of the queue: 2 is in the tree.");
  EXPECT_EQ(e[28], "1-2 8 leaves the queue and is dropped: 1 and 2 are both in the tree.");
  EXPECT_EQ(e[33], "5-3 14 leaves the queue and is dropped: 5 and 3 are both in the tree.");
  EXPECT_EQ(e[34],
            "In all, 14 edges went into the queue and left it (6 dropped), and the run took 34 "
            "steps.");

  const Finished indexed =
      runToEnd({kPrimTraceFile, "--explain", "--queue=indexed", kBuiltIn}, Input::Empty);
  EXPECT_EQ(indexed.exitCode, 0) << indexed.err;
  const std::vector<std::string> i = sentences(indexed.out);
  ASSERT_EQ(i.size(), 29u);
  EXPECT_EQ(i[4],
            "1's list is walked, since (4, 1) left the queue; the edge to 7, of weight 11, changes "
            "nothing: it is not lighter than 7's key, 8.");
  EXPECT_EQ(i[5],
            "(8, 2) leaves the queue, and 2 joins the tree with weight 8; the edge to 1, of weight "
            "8, changes nothing: 1 is in the tree.");
  EXPECT_EQ(i[11],
            "8's list is walked, since (2, 8) left the queue; the edge to 7, of weight 7, "
            "decreases 7's key in place from 8 to 7: 7 now hangs from 8.");
  EXPECT_EQ(i[15],
            "5's list is walked, since (4, 5) left the queue; the edge to 6, of weight 2, "
            "decreases 6's key in place from 6 to 2: 6 now hangs from 5.");
  EXPECT_EQ(i[17],
            "6's list is walked, since (2, 6) left the queue; the edge to 7, of weight 1, "
            "decreases 7's key in place from 7 to 1: 7 now hangs from 6.");
  EXPECT_EQ(i[24],
            "3's list is walked, since (7, 3) left the queue; the edge to 4, of weight 9, "
            "decreases 4's key in place from 10 to 9: 4 now hangs from 3.");
  EXPECT_EQ(i[28],
            "In all, 9 vertices went into the queue and left it, 4 keys were decreased in place, "
            "and the run took 28 steps.");
}

// --- The pictures with each queue ----------------------------------------

// What a DOT picture says: its caption's lines, each vertex's note, and
// each edge's attributes after its label, by "u -- v".
struct Picture {
  std::vector<std::string> caption;
  std::vector<std::string> notes;
  std::vector<std::pair<std::string, std::string>> edges;
};

Picture pictureOf(const std::string& dot) {
  Picture p;
  const std::string open = "<FONT POINT-SIZE=\"12\">";
  for (std::size_t at = dot.find(open); at != std::string::npos; at = dot.find(open, at)) {
    at += open.size();
    p.caption.push_back(dot.substr(at, dot.find("</FONT>", at) - at));
  }
  std::istringstream lines(dot);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t note = line.find("<FONT POINT-SIZE=\"9\">");
    if (note != std::string::npos) {
      const std::size_t from = note + 21;
      p.notes.push_back(line.substr(from, line.find("</FONT>", from) - from));
    }
    const std::size_t dash = line.find(" -- ");
    if (dash != std::string::npos) {
      const std::size_t attributes = line.find("</TABLE>>, ");
      p.edges.emplace_back(line.substr(2, line.find(" [") - 2),
                           line.substr(attributes + 11, line.size() - attributes - 12));
    }
  }
  return p;
}

// The picture the arguments ask for, of the built-in graph; neato, where
// it is installed, must draw it without a word.
Picture drawn(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {kPrimTraceFile};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back(kBuiltIn);
  const Finished run = runToEnd(argv, Input::Empty);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  if (access("/usr/bin/neato", X_OK) == 0) {
    ChildProcess neato({"/usr/bin/neato", "-Tsvg"}, Input::Pipe, Output::Pipe);
    neato.send(run.out);
    const Finished drawing = neato.finish();
    EXPECT_EQ(drawing.exitCode, 0) << drawing.err;
    EXPECT_EQ(drawing.err, "");
  }
  return pictureOf(run.out);
}

const std::string kNbsp = "\xC2\xA0";
const std::string kTreeLook = R"(color="#000000", fontcolor="#000000", penwidth=3, style=bold)";
const std::string kWaitingLook =
    R"(color="#0072b2", fontcolor="#0072b2", penwidth=2, style=dashed)";
const std::string kToDropLook = R"(color="#999999", fontcolor="#595959", penwidth=1, style=dashed)";
const std::string kOtherLook = R"(color="#999999", fontcolor="#595959", penwidth=1, style=solid)";

// The built-in run with edges: at step 12, 6 has just joined by 7-6 and
// pushes 6-8; five edges wait, 1-7 with both ends in the tree. At step 24
// 6-8 is dropped. The pictures of the edges queue show no keys.
TEST(QueuePicture, EdgesAtStepsOfTheBuiltInRun) {
  const std::string legend =
      "orange: this entry; bold: the tree so far; dashed: the edges waiting in the queue";
  const Picture start = drawn({"--queue=edges", "--dot=0"});
  EXPECT_EQ(start.caption,
            (std::vector<std::string>{
                "step 0 of 34: 0 starts the tree; the queue of edges is empty",
                "its list's edges to vertices not in the tree go into the queue as it is walked",
                kNbsp, kNbsp, kNbsp, "queue: empty", legend}));
  const std::string b = kNbsp;  // the blank note of a vertex out of the tree: no key to show
  EXPECT_EQ(start.notes, (std::vector<std::string>{"1st", b, b, b, b, b, b, b, b}));

  const Picture twelve = drawn({"--queue=edges", "--dot=12"});
  EXPECT_EQ(twelve.caption,
            (std::vector<std::string>{
                "step 12 of 34: 7-6 1 left the queue; 6 joins the tree, total 13",
                "u = 6, v = 8, weight=6", "inMST[8]=0", "Push: 6 - 8, weight=6", kNbsp,
                "queue: 6-5 2, 6-8 6, 7-8 7, 1-2 8, 1-7 11 to drop", legend}));
  EXPECT_EQ(twelve.notes, (std::vector<std::string>{"1st", "2nd", b, b, b, b, "4th", "3rd", b}));
  const std::vector<std::pair<std::string, std::string>> at12 = {
      {"0 -- 1", kTreeLook},
      {"0 -- 7", kTreeLook},
      {"1 -- 2", kWaitingLook},
      {"1 -- 7", kToDropLook},
      {"2 -- 3", kOtherLook},
      {"2 -- 8", kOtherLook},
      {"2 -- 5", kOtherLook},
      {"3 -- 4", kOtherLook},
      {"3 -- 5", kOtherLook},
      {"4 -- 5", kOtherLook},
      {"5 -- 6", kWaitingLook},
      {"6 -- 7", kTreeLook},
      // examined, a step thicker than its waiting look
      {"6 -- 8", R"(color="#c04f00", fontcolor="#c04f00", penwidth=3, style=dashed)"},
      {"7 -- 8", kWaitingLook},
  };
  EXPECT_EQ(twelve.edges, at12);

  const Picture drop = drawn({"--queue=edges", "--dot=24"});
  EXPECT_EQ(
      drop.caption,
      (std::vector<std::string>{
          "step 24 of 34: 6-8 6 left the queue, dropped: both its ends are in the tree",
          "Drop: 6 - 8, weight=6", kNbsp, kNbsp, kNbsp,
          "queue: 7-8 7 to drop, 2-3 7, 1-2 8 to drop, 5-4 10, 1-7 11 to drop, 5-3 14", legend}));
  EXPECT_EQ(drop.edges[12].second,
            R"(color="#c04f00", fontcolor="#c04f00", penwidth=2, style=dashed)");
  EXPECT_EQ(drop.edges[13].second, kToDropLook);  // 7-8, dropped next
  EXPECT_EQ(drop.edges[4].second, kWaitingLook);  // 2-3, which joins 3

  // Finished: the join order 0 1 7 6 5 2 8 3 4.
  const Picture end = drawn({"--queue=edges", "--dot"});
  EXPECT_EQ(end.notes, (std::vector<std::string>{"1st", "2nd", "6th", "8th", "9th", "5th", "4th",
                                                 "3rd", "7th"}));
  EXPECT_EQ(end.caption[0], "the minimum spanning tree, total weight 37");
}

// The built-in run with indexed: at step 12, 8 has just joined and 7's key
// falls in place from 8 to 7; its entry keeps its place in the order of
// inserts, and the queue marks it.
TEST(QueuePicture, IndexedAtStepsOfTheBuiltInRun) {
  const std::string legend = "orange: this entry; bold: the tree so far; dashed: each key's edge";
  const Picture start = drawn({"--queue=indexed", "--dot=0"});
  EXPECT_EQ(start.caption[0],
            "step 0 of 28: the queue holds the start's entry (0, 0); nothing is "
            "in the tree yet");
  EXPECT_EQ(start.caption[5], "queue: (0, 0)");

  const Picture twelve = drawn({"--queue=indexed", "--dot=12"});
  EXPECT_EQ(twelve.caption,
            (std::vector<std::string>{
                "step 12 of 28: (2, 8) left the queue; 8 joins the tree, total 14",
                "u = 8, v = 7, weight=7", "inMST[7]=0, key[7]=8", "Decrease: key[7]=7",
                "parent[7]=8", "queue: (4, 5), (6, 6), (7, 3), (7, 7) decreased", legend}));
  EXPECT_EQ(twelve.notes,
            (std::vector<std::string>{"1st", "2nd", "3rd", "key 7", "key \xE2\x88\x9E", "key 4",
                                      "key 6", "key 7", "4th"}));
  // 7's key edge is now 7-8, the edge examined; 0-7, its key edge before, is plain again.
  EXPECT_EQ(twelve.edges[1].second, kOtherLook);
  EXPECT_EQ(twelve.edges[13].second,
            R"(color="#c04f00", fontcolor="#c04f00", penwidth=3, style=dashed)");

  const Picture five = drawn({"--queue=indexed", "--dot=5"});
  EXPECT_EQ(five.caption[3], "no update");
  EXPECT_EQ(five.caption[5], "queue: (8, 2), (8, 7)");

  // Finished: the join order 0 1 2 8 5 6 7 3 4.
  const Picture end = drawn({"--queue=indexed", "--dot"});
  EXPECT_EQ(end.notes, (std::vector<std::string>{"1st", "2nd", "3rd", "8th", "9th", "5th", "6th",
                                                 "7th", "4th"}));
}

// The graph alone is the same whatever the queue: it shows no run.
TEST(QueuePicture, GraphAloneWhateverTheQueue) {
  const Finished plain = runToEnd({kPrimTraceFile, "--dot=graph", kBuiltIn}, Input::Empty);
  for (const char* queue : {"--queue=edges", "--queue=indexed"}) {
    const Finished run = runToEnd({kPrimTraceFile, queue, "--dot=graph", kBuiltIn}, Input::Empty);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, plain.out) << queue;
  }
}

// --frames with each queue: one file a position, step 0 to the finished
// tree, each with the caption --dot=N draws for it.
TEST(QueuePicture, FramesFollowTheQueue) {
  struct Case {
    const char* queue;
    int positions;  // steps, and step 0 and the finished tree
    int frame;
    const char* says;
  };
  const Case cases[] = {
      {"--queue=edges", 36, 0, "step 0 of 34: 0 starts the tree; the queue of edges is empty"},
      {"--queue=edges", 36, 24,
       "step 24 of 34: 6-8 6 left the queue, dropped: both its ends are in the tree"},
      {"--queue=edges", 36, 24, "queue: 7-8 7 to drop, 2-3 7, 1-2 8 to drop"},
      {"--queue=indexed", 30, 12, "queue: (4, 5), (6, 6), (7, 3), (7, 7) decreased"},
      {"--queue=indexed", 30, 29, "the minimum spanning tree, total weight 37"},
  };
  for (const Case& c : cases) {
    char folder[] = "/tmp/queue-frames-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const Finished run = runToEnd(
        {kPrimTraceFile, c.queue, std::string("--frames=") + folder, kBuiltIn}, Input::Empty);
    if (run.err.find("not on PATH") != std::string::npos) {
      rmdir(folder);
      GTEST_SKIP() << "Graphviz (neato) is not installed";
    }
    EXPECT_EQ(run.exitCode, 0) << run.err;
    int files = 0;
    std::string shown;
    for (int p = 0; p < c.positions + 1; ++p) {
      char name[64];
      std::snprintf(name, sizeof name, "%s/step-%04d.svg", folder, p);
      std::ifstream in(name);
      if (!in) continue;
      ++files;
      if (p == c.frame) shown.assign(std::istreambuf_iterator<char>(in), {});
      std::remove(name);
    }
    rmdir(folder);
    EXPECT_EQ(files, c.positions) << c.queue;
    EXPECT_NE(shown.find(c.says), std::string::npos) << c.queue << " frame " << c.frame;
  }
}

// Random graphs written with names and decimals, from a named start:
// with each queue, --dot's record passes its check against the file's
// graph, and its caption gives Kruskal's weight over the start's piece;
// --explain's summary counts the run's steps, one sentence each.
TEST(QueuePicture, RandomNamedGraphsAgainstKruskal) {
  std::mt19937 rng(37);
  for (int round = 0; round < 30; ++round) {
    const int places = round % 3 == 0 ? 0 : 2;
    RandomGraph g = randomGraph(rng, places);
    if (g.edges.empty()) g.edges.push_back({0, 0, 0});
    std::ostringstream text;
    for (const auto& e : g.edges) {
      char digits[DecimalWeights::kLongestText];
      text << "v" << e.u << " v" << e.v << " "
           << std::string(digits, DecimalWeights::write(digits, e.w, places)) << "\n";
    }
    const int src = g.edges[rng() % g.edges.size()].u;
    std::vector<bool> piece;
    const DecimalWeights::Total expected = kruskal(g, src, piece);
    char digits[DecimalWeights::kLongestText];
    const std::string total(digits, DecimalWeights::write(digits, expected, places));
    const std::string file = scratchFile(text.str(), "named");
    const std::string start = "v" + std::to_string(src);
    for (const char* queue : {"--queue=edges", "--queue=indexed"}) {
      SCOPED_TRACE(std::string(queue) + ", round " + std::to_string(round) + "\n" + text.str());
      const Finished dot =
          runToEnd({kPrimTraceFile, queue, "--dot", "--start", start, file}, Input::Empty);
      ASSERT_EQ(dot.exitCode, 0) << dot.err;
      const Picture p = pictureOf(dot.out);
      ASSERT_FALSE(p.caption.empty());
      EXPECT_EQ(p.caption[0].substr(p.caption[0].rfind(' ') + 1), total) << p.caption[0];
      const Finished said =
          runToEnd({kPrimTraceFile, queue, "--explain", "--start", start, file}, Input::Empty);
      ASSERT_EQ(said.exitCode, 0) << said.err;
      const std::vector<std::string> lines = sentences(said.out);
      ASSERT_FALSE(lines.empty());
      EXPECT_NE(lines.back().find("the run took " + std::to_string(lines.size() - 1) + " step"),
                std::string::npos)
          << lines.back();
    }
  }
}

// The tables worked out by hand in QueuesByHand above.
TEST(CompareTable, BuiltInAndTinyEwg) {
  const Finished builtIn = runToEnd({kPrimTraceFile, "--compare", kBuiltIn}, Input::Empty);
  EXPECT_EQ(builtIn.exitCode, 0) << builtIn.err;
  EXPECT_EQ(builtIn.err, "");
  EXPECT_EQ(builtIn.out,
            "queue    pushed  taken  stale  decreased  largest  steps  total\n"
            "keys         13     13      4          0        6     41     37\n"
            "edges        14     14      6          0        8     34     37\n"
            "indexed       9      9      0          4        4     28     37\n");
  const Finished tiny =
      runToEnd({kPrimTraceFile, "--compare", scratchFile(kTinyEwgText, "tinyEWG")}, Input::Empty);
  EXPECT_EQ(tiny.exitCode, 0) << tiny.err;
  EXPECT_EQ(tiny.out,
            "queue    pushed  taken  stale  decreased  largest  steps  total\n"
            "keys         12     12      4          0        7     47   1.81\n"
            "edges        16     16      9          0       10     41   1.81\n"
            "indexed       8      8      0          4        5     32   1.81\n");
}

// The table reads no input, so its graph may come on standard input; a
// negative weight is written with its sign.
TEST(CompareTable, ReadsNoSteps) {
  ChildProcess child({kPrimTraceFile, "--compare", "-"}, Input::Pipe, Output::Pipe);
  child.send("2 1\n0 1 -4\n");
  const Finished run = child.finish();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "queue    pushed  taken  stale  decreased  largest  steps  total\n"
            "keys          2      2      0          0        1      2     -4\n"
            "edges         1      1      0          0        1      2     -4\n"
            "indexed       2      2      0          0        1      2     -4\n");
}

// Random graphs written with names, from a named start: each row's total
// is Kruskal's over the start's piece, written with the file's places.
TEST(CompareTable, RandomNamedGraphsAgainstKruskal) {
  std::mt19937 rng(35);
  for (int round = 0; round < 40; ++round) {
    const int places = round % 3 == 0 ? 0 : 2;
    RandomGraph g = randomGraph(rng, places);
    if (g.edges.empty()) g.edges.push_back({0, 0, 0});
    std::ostringstream text;
    for (const auto& e : g.edges) {
      char digits[DecimalWeights::kLongestText];
      text << "v" << e.u << " v" << e.v << " "
           << std::string(digits, DecimalWeights::write(digits, e.w, places)) << "\n";
    }
    const int src = g.edges[rng() % g.edges.size()].u;
    std::vector<bool> piece;
    const DecimalWeights::Total expected = kruskal(g, src, piece);
    char digits[DecimalWeights::kLongestText];
    const std::string total(digits, DecimalWeights::write(digits, expected, places));
    const Finished run = runToEnd({kPrimTraceFile, "--compare", "--start",
                                   "v" + std::to_string(src), scratchFile(text.str(), "named")},
                                  Input::Empty);
    ASSERT_EQ(run.exitCode, 0) << run.err << text.str();
    std::istringstream rows(run.out);
    std::string line;
    std::getline(rows, line);
    int count = 0;
    while (std::getline(rows, line)) {
      ++count;
      EXPECT_EQ(line.substr(line.find_last_of(' ') + 1), total) << line << "\n" << text.str();
    }
    EXPECT_EQ(count, 3);
  }
}

}  // namespace
