// The record of a run, in process: what the recorder tells its observer
// at each step of the built-in run (worked out by hand from its adjacency
// lists and the order of the queue), its check() on random graphs from
// every start, and check() catching events that disagree with a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "look/words.h"
#include "run/run_recorder.h"
#include "run/tree_check.h"
#include "run_graphs.h"

namespace {

// Writes down the queue's changes at each step that has any.
class QueueLog : public RunObserver {
 public:
  void runStarted(const Standing& start) override {
    events.push_back("step 0: " + std::to_string(start.queue.size()) + " waiting");
  }
  bool stepTaken(const Standing& now, const StepChanges& changed) override {
    std::string line;
    if (changed.left >= 0) line += " left " + std::to_string(changed.left);
    for (const int push : changed.turnedStale) line += " stale " + std::to_string(push);
    if (changed.pushed >= 0) line += " pushed " + std::to_string(changed.pushed);
    if (!line.empty()) events.push_back("step " + std::to_string(now.step) + ":" + line);
    return true;
  }
  void treeGrown(const Standing& end) override {
    events.push_back("tree, total " + Wording(nullptr).total(end.totalWeight) + ", " +
                     std::to_string(end.queue.size()) + " waiting");
  }
  std::vector<std::string> events;
};

// Entries are numbered in the order of their pushes: 0 (0, 0), 1 (4, 1),
// 2 (8, 7), 3 (8, 2), 4 (7, 3), 5 (2, 8), 6 (4, 5), 7 (6, 6), 8 (7, 7),
// 9 (10, 4), 10 (2, 6), 11 (1, 7), 12 (9, 4). An entry turns stale when
// its vertex's key falls again: 2 at step 12, 7 at 16, 8 at 18, 9 at 28;
// those four leave the queue as the stale rows 11, 8, 10 and 13.
TEST(RunRecorder, TellsTheBuiltInRunsQueueStepByStep) {
  const RunGraph g(9, builtInEdges(), RunGraph::EdgeNumbers::Keep);
  QueueLog log;
  RunRecorder recorder(9, log);
  g.primMST(recorder);
  EXPECT_EQ(recorder.check(), "");
  EXPECT_EQ(log.events, (std::vector<std::string>{
                            "step 0: 1 waiting",
                            "step 1: left 0 pushed 1",
                            "step 2: pushed 2",
                            "step 3: left 1",
                            "step 4: pushed 3",
                            "step 6: left 3",
                            "step 7: pushed 4",
                            "step 8: pushed 5",
                            "step 9: pushed 6",
                            "step 10: left 5",
                            "step 11: pushed 7",
                            "step 12: stale 2 pushed 8",
                            "step 13: left 6",
                            "step 15: pushed 9",
                            "step 16: stale 7 pushed 10",
                            "step 17: left 10",
                            "step 18: stale 8 pushed 11",
                            "step 20: left 11",
                            "step 24: left 7",
                            "step 27: left 4",
                            "step 28: stale 9 pushed 12",
                            "step 30: left 8",
                            "step 34: left 2",
                            "step 38: left 12",
                            "step 40: left 9",
                            "tree, total 37, 0 waiting",
                        }));
}

// Graphs with loops, parallel edges, ties, negative weights and vertices
// left out, from every start: the record always agrees with the run.
TEST(RunRecorder, AgreesWithTheRunOnRandomGraphs) {
  std::mt19937 rng(29);
  for (int round = 0; round < 200; ++round) {
    const int V = 1 + static_cast<int>(rng() % 10);
    std::vector<RunGraph::Edge> edges(rng() % 25);
    for (RunGraph::Edge& e : edges) {
      const int u = static_cast<int>(rng() % V);
      e = {u, rng() % 8 == 0 ? u : static_cast<int>(rng() % V), static_cast<int>(rng() % 9) - 2};
    }
    const RunGraph g(V, edges, RunGraph::EdgeNumbers::Keep);
    for (int src = 0; src < V; ++src) {
      QueueLog log;
      RunRecorder recorder(V, log);
      g.primMST(recorder, src);
      ASSERT_EQ(recorder.check(edges), "") << "round " << round << ", from " << src;
    }
  }
}

// Events no run of Prim's algorithm gives, as a broken run or a broken
// record would see them.
TEST(RunRecorder, CheckFindsARecordThatDisagreesWithTheRun) {
  struct Case {
    const char* what;
    void (*events)(RunRecorder&);
    const char* found;
  };
  const Case cases[] = {
      {"an entry never pushed",
       [](RunRecorder& r) {
         r.entryTaken({0, 0}, true);
         r.entryTaken({5, 1}, true);
       },
       "never pushed"},
      {"a stale entry the record never marked",
       [](RunRecorder& r) {
         r.entryTaken({0, 0}, true);
         r.edgeExamined({0, 1, 3, 0}, false, RunGraph::kNoEdgeKey);
         r.keyLowered(1, 3, 0);
         r.pause();
         r.entryTaken({3, 1}, false);
       },
       "never marked"},
      {"a tree whose parents differ",
       [](RunRecorder& r) {
         r.entryTaken({0, 0}, true);
         r.edgeExamined({0, 1, 3, 0}, false, RunGraph::kNoEdgeKey);
         r.keyLowered(1, 3, 0);
         r.pause();
         r.entryTaken({3, 1}, true);
         r.treeGrown({-1, -1}, 0, 3);
       },
       "parents"},
      {"a tree whose weight differs",
       [](RunRecorder& r) {
         r.entryTaken({0, 0}, true);
         r.treeGrown({-1, -1}, 0, 1);
       },
       "weight"},
      {"a state the record does not hold",
       [](RunRecorder& r) {
         r.entryTaken({0, 0}, true);
         r.edgeExamined({0, 1, 3, 0}, false, 7);
       },
       "state of 1"},
      {"a run that stopped",
       [](RunRecorder& r) {
         r.entryTaken({0, 0}, true);
       },
       "did not grow"},
      {"a fresh entry the record marked stale",
       [](RunRecorder& r) {
         r.entryTaken({0, 0}, true);
         r.edgeExamined({0, 1, 3, 0}, false, RunGraph::kNoEdgeKey);
         r.keyLowered(1, 3, 0);
         r.pause();
         r.edgeExamined({0, 1, 2, 1}, false, 3);
         r.keyLowered(1, 2, 0);  // (3, 1) will be stale
         r.pause();
         r.entryTaken({2, 1}, true);
         r.entryTaken({3, 1}, true);
       },
       "left the queue fresh, but was marked stale"},
      {"a graph without edge numbers",
       [](RunRecorder& r) {
         r.entryTaken({0, 0}, true);
         r.edgeExamined({0, 1, 3, -1}, false, RunGraph::kNoEdgeKey);
       },
       "keeps no edge numbers"},
      {"a tree grown from another start",
       [](RunRecorder& r) {
         r.entryTaken({0, 0}, true);
         r.treeGrown({-1, -1}, 1, 0);
       },
       "started from 1"},
      {"entries left in the queue",
       [](RunRecorder& r) {
         r.entryTaken({0, 0}, true);
         r.edgeExamined({0, 1, 3, 0}, false, RunGraph::kNoEdgeKey);
         r.keyLowered(1, 3, 0);
         r.pause();
         r.treeGrown({-1, 0}, 0, 0);
       },
       "left in the queue"},
      {"a vertex that joins the tree twice",
       [](RunRecorder& r) {
         r.entryTaken({0, 0}, true);
         r.edgeExamined({0, 1, 3, 0}, false, RunGraph::kNoEdgeKey);
         r.keyLowered(1, 3, 0);
         r.pause();
         r.entryTaken({3, 1}, true);
         r.edgeExamined({1, 1, 2, 1}, true, 3);
         r.keyLowered(1, 2, 1);  // no run lowers the key of a vertex in the tree
         r.pause();
         r.entryTaken({2, 1}, true);
         r.treeGrown({-1, 1}, 0, 5);
       },
       "skips a vertex"},
  };
  for (const Case& c : cases) {
    QueueLog log;
    RunRecorder recorder(2, log);
    c.events(recorder);
    EXPECT_NE(recorder.check().find(c.found), std::string::npos)
        << c.what << ": " << recorder.check();
  }
}

// A message names a decimal key with all its places.
TEST(RunRecorder, NamesADecimalKeyExactly) {
  QueueLog log;
  RunRecorder recorder(2, log);
  recorder.entryTaken({0, 0}, true);
  recorder.entryTaken({weight(0, 350'000'000), 1}, true);
  EXPECT_EQ(recorder.check(), "(0.35, 1) left the queue, but was never pushed");
}

// The run of `edges` from 0, recorded; its finished standing.
Standing finishedRun(int V, const std::vector<RunGraph::Edge>& edges) {
  const RunGraph g(V, edges, RunGraph::EdgeNumbers::Keep);
  QueueLog log;
  RunRecorder recorder(V, log);
  g.primMST(recorder);
  EXPECT_EQ(recorder.check(edges), "");
  return recorder.standing();
}

// A triangle 0-1 4, 1-2 5, 0-2 9: the run's tree is 0-1 and 1-2. Held to
// other graphs on the same vertices, the tree must fail where it is not
// a minimum spanning tree of theirs, and pass where it still is one.
TEST(MinimumTree, FailsOnGraphsWhereTheTreeIsNotMinimum) {
  const std::vector<RunGraph::Edge> triangle = {
      {0, 1, weight(4)}, {1, 2, weight(5)}, {0, 2, weight(9)}};
  const Standing end = finishedRun(3, triangle);
  struct Case {
    const char* what;
    std::vector<RunGraph::Edge> edges;
    const char* fault;  // "" when the tree is minimum
  };
  const Case cases[] = {
      {"its own graph", triangle, ""},
      {"the third edge as heavy as the heaviest tree edge",
       {{0, 1, weight(4)}, {1, 2, weight(5)}, {0, 2, weight(5)}},
       ""},
      {"the third edge lighter than the tree edge 1-2",
       {{0, 1, weight(4)}, {1, 2, weight(5)}, {0, 2, weight(4, 990'000'000)}},
       "edge 3 (0 - 2, weight 4.99) is lighter than a tree edge whose cut it crosses"},
      {"a parallel edge lighter than the tree edge 0-1",
       {{0, 1, weight(4)}, {1, 2, weight(5)}, {0, 2, weight(9)}, {1, 0, weight(-1)}},
       "edge 4 (1 - 0, weight -1) is lighter than a tree edge whose cut it crosses"},
      {"a tree edge the graph does not have",
       {{0, 1, weight(4)}, {0, 2, weight(5)}, {0, 2, weight(9)}},
       "vertex 2 hangs from its parent by no edge of the graph"},
      {"a tree edge of another weight",
       {{0, 1, weight(4)}, {1, 2, weight(6)}, {0, 2, weight(9)}},
       "vertex 2 hangs from its parent by no edge of the graph"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(minimumTreeFault(end, c.edges), c.fault) << c.what;
  }
}

// A tree that leaves out a vertex its graph joins to it.
TEST(MinimumTree, FailsWhenTheTreeDoesNotSpanTheStartsPiece) {
  const Standing end = finishedRun(3, {{0, 1, weight(4)}});  // 2 never reached
  EXPECT_EQ(minimumTreeFault(end, {{0, 1, weight(4)}}), "");
  EXPECT_EQ(minimumTreeFault(end, {{0, 1, weight(4)}, {1, 2, weight(1)}}),
            "edge 2 (1 - 2, weight 1) leaves the tree's piece: the tree does not span it");
}

// Standings no run gives, written by hand: a cycle of tree edges, and a
// tree in two parts.
TEST(MinimumTree, FailsOnTreesThatAreNoTree) {
  Standing cycle;
  cycle.src = 0;
  cycle.finished = true;
  cycle.joinedAs = {1, 2, 3, 4};
  cycle.key = {0, weight(1), weight(1), weight(1)};
  // 1 hangs from 2, 2 from 3 and 3 from 1; nothing joins them to 0.
  cycle.parent = {-1, 2, 3, 1};
  cycle.keyEdge = {-1, 0, 1, 2};
  const std::vector<RunGraph::Edge> triangle = {
      {1, 2, weight(1)}, {2, 3, weight(1)}, {3, 1, weight(1)}, {0, 1, weight(9)}};
  EXPECT_EQ(minimumTreeFault(cycle, triangle),
            "the tree's edge 3 (3 - 1, weight 1) closes a cycle");

  Standing twoParts = cycle;
  twoParts.parent = {-1, 2, 3, 2};  // 1 and 3 both hang from 2 by edge 1 (2 - 3)
  twoParts.keyEdge = {-1, 0, 1, 1};
  EXPECT_EQ(minimumTreeFault(twoParts, {{1, 2, weight(1)}, {2, 3, weight(1)}}),
            "the tree does not join 1 to the start");
}

// Random graphs against a brute-force oracle: the run's tree, held to the
// same graph with its other edges' weights changed, passes exactly when
// its weight is Kruskal's on the new weights.
TEST(MinimumTree, AgreesWithKruskalOnRandomReweightings) {
  std::mt19937 rng(41);
  int failures = 0;
  for (int round = 0; round < 300; ++round) {
    const int V = 2 + static_cast<int>(rng() % 7);
    std::vector<RunGraph::Edge> edges(1 + rng() % 16);
    for (RunGraph::Edge& e : edges) {
      e = {static_cast<int>(rng() % V), static_cast<int>(rng() % V),
           weight(static_cast<int>(rng() % 9) - 2)};
    }
    const Standing end = finishedRun(V, edges);
    std::vector<bool> tree(edges.size(), false);
    RunGraph::Total treeWeight = 0;
    for (int x = 0; x < V; ++x) {
      if (x != end.src && end.inTree(x)) {
        tree[end.keyEdge[x]] = true;
        treeWeight += edges[end.keyEdge[x]].w;
      }
    }
    std::vector<RunGraph::Edge> reweighted = edges;
    for (std::size_t e = 0; e < edges.size(); ++e) {
      if (!tree[e]) reweighted[e].w = weight(static_cast<int>(rng() % 9) - 2);
    }
    // Kruskal on the start's piece, by brute force: lightest first, an
    // edge taken when its ends lie in different parts.
    std::vector<std::size_t> order(edges.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return reweighted[a].w < reweighted[b].w;
    });
    std::vector<int> part(V);
    std::iota(part.begin(), part.end(), 0);
    RunGraph::Total kruskal = 0;
    for (const std::size_t e : order) {
      const int a = part[reweighted[e].u];
      const int b = part[reweighted[e].v];
      if (a == b || !end.inTree(reweighted[e].u)) continue;
      for (int& p : part) {
        if (p == a) p = b;
      }
      kruskal += reweighted[e].w;
    }
    const bool minimum = treeWeight == kruskal;
    failures += minimum ? 0 : 1;
    EXPECT_EQ(minimumTreeFault(end, reweighted).empty(), minimum)
        << "round " << round << ": " << minimumTreeFault(end, reweighted);
  }
  EXPECT_GT(failures, 30) << "too few trees that must fail";
}

}  // namespace
