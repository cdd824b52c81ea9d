// The record of a run, in process: what the recorder tells its observer
// at each step of the built-in run (worked out by hand from its adjacency
// lists and the order of the queue), its check() on random graphs from
// every start, and check() catching events that disagree with a run; the
// same for the records of the edges and the indexed queues
// (run/queue_recorders.h), their trees held to the run's and Kruskal's.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "look/step_looks.h"
#include "look/words.h"
#include "run/queue_counts.h"
#include "run/queue_recorders.h"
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
    if (changed.decreased >= 0) line += " decreased " + std::to_string(changed.decreased);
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

// --- The edges and indexed queues' records ---

// Edges pushed, by number: 0 0-1 4, 1 0-7 8, 2 1-2 8, 3 1-7 11, 4 7-6 1,
// 5 7-8 7, 6 6-5 2, 7 6-8 6, 8 5-2 4, 9 5-3 14, 10 5-4 10, 11 2-3 7,
// 12 2-8 2, 13 3-4 9. At step 0 the start is in the tree and the queue
// empty. Each edge taken leaves before the first step of its walk, and a
// vertex that joins makes every other edge to it waiting stale: 7 makes 3
// (1-7), 2 makes 2 (1-2), 8 makes 5 and 7, 3 makes 9 and 4 makes 10. The
// drops are steps of their own: 7 and then 5 (6-8 6, 7-8 7, the one of
// weight 7 pushed before 2-3), 2, 10, 3 and 9.
TEST(EdgeRecorder, TellsTheBuiltInRunsQueueStepByStep) {
  const RunGraph g(9, builtInEdges(), RunGraph::EdgeNumbers::Keep);
  QueueLog log;
  const std::vector<RunGraph::Edge> edges = builtInEdges();
  EXPECT_EQ(recordRun(g, QueueKind::Edges, 0, log, &edges), "");
  EXPECT_EQ(log.events, (std::vector<std::string>{
                            "step 0: 0 waiting",        "step 1: pushed 0",
                            "step 2: pushed 1",         "step 3: left 0",
                            "step 4: pushed 2",         "step 5: pushed 3",
                            "step 6: left 1 stale 3",   "step 8: pushed 4",
                            "step 9: pushed 5",         "step 10: left 4 pushed 6",
                            "step 12: pushed 7",        "step 13: left 6 pushed 8",
                            "step 14: pushed 9",        "step 15: pushed 10",
                            "step 17: left 8 stale 2",  "step 18: pushed 11",
                            "step 19: pushed 12",       "step 21: left 12 stale 5 stale 7",
                            "step 24: left 7",          "step 25: left 5",
                            "step 26: left 11 stale 9", "step 27: pushed 13",
                            "step 29: left 2",          "step 30: left 13 stale 10",
                            "step 32: left 10",         "step 33: left 3",
                            "step 34: left 9",          "tree, total 37, 0 waiting",
                        }));
}

// Vertices inserted, by number: 0 (0, 0), 1 1, 2 7, 3 2, 4 3, 5 8, 6 5,
// 7 6, 8 4. Of (8, 7) and (8, 2) the lower vertex leaves first. Keys fall
// in place: 7's at step 12 (8 to 7, by 8), 6's at 16 (6 to 2, by 5), 7's
// again at 18 (to 1, by 6), 4's at 25 (10 to 9, by 3). Nothing is stale.
TEST(IndexedRecorder, TellsTheBuiltInRunsQueueStepByStep) {
  const RunGraph g(9, builtInEdges(), RunGraph::EdgeNumbers::Keep);
  QueueLog log;
  const std::vector<RunGraph::Edge> edges = builtInEdges();
  EXPECT_EQ(recordRun(g, QueueKind::Indexed, 0, log, &edges), "");
  EXPECT_EQ(log.events, (std::vector<std::string>{
                            "step 0: 1 waiting",    "step 1: left 0 pushed 1",
                            "step 2: pushed 2",     "step 3: left 1",
                            "step 4: pushed 3",     "step 6: left 3",
                            "step 7: pushed 4",     "step 8: pushed 5",
                            "step 9: pushed 6",     "step 10: left 5",
                            "step 11: pushed 7",    "step 12: decreased 2",
                            "step 13: left 6",      "step 15: pushed 8",
                            "step 16: decreased 7", "step 17: left 7",
                            "step 18: decreased 2", "step 20: left 2",
                            "step 24: left 4",      "step 25: decreased 8",
                            "step 27: left 8",      "tree, total 37, 0 waiting",
                        }));
}

// Keeps the standing of every position, and how each queue's stale rule
// marks its entries.
class Positions : public RunObserver {
 public:
  void runStarted(const Standing& start) override { all.push_back(start); }
  bool stepTaken(const Standing& now, const StepChanges& /*changed*/) override {
    all.push_back(now);
    return true;
  }
  void treeGrown(const Standing& end) override { all.push_back(end); }
  std::vector<Standing> all;
};

// The queue as its entries are written, least first, an edge to drop marked.
std::string queueText(const Standing& s) {
  const Wording say(nullptr);
  std::string text;
  for (const Standing::Waiting& w : s.queue) {
    text += (text.empty() ? "" : ", ") + QueueWords::queued(w, say) + (s.isStale(w) ? "!" : "");
  }
  return text;
}

// The queue at a few steps of the built-in run, in its own order, worked
// out by hand from the pushes above.
TEST(QueueRecords, HoldTheirQueueInTheirOwnOrder) {
  const RunGraph g(9, builtInEdges(), RunGraph::EdgeNumbers::Keep);
  Positions edges;
  recordRun(g, QueueKind::Edges, 0, edges, nullptr);
  ASSERT_EQ(edges.all.size(), 36u);
  // Step 5: 1 joined; 0-7 and 1-2 tie at 8, 0-7 pushed first.
  EXPECT_EQ(queueText(edges.all[5]), "0-7 8, 1-2 8, 1-7 11");
  // Step 6: 7 joined by 0-7; 1-7 has both ends in the tree.
  EXPECT_EQ(queueText(edges.all[6]), "1-2 8, 1-7 11!");
  // Step 21: 8 joined; 6-8 and 7-8 will be dropped, 7-8 before 2-3 (pushed first).
  EXPECT_EQ(queueText(edges.all[21]), "6-8 6!, 7-8 7!, 2-3 7, 1-2 8!, 5-4 10, 1-7 11!, 5-3 14");
  EXPECT_TRUE(edges.all[24].dropStep());
  EXPECT_EQ(edges.all[24].takenEdge, 12);  // 6-8
  EXPECT_EQ(queueText(edges.all[24]), "7-8 7!, 2-3 7, 1-2 8!, 5-4 10, 1-7 11!, 5-3 14");
  EXPECT_FALSE(edges.all[23].dropStep());
  EXPECT_EQ(edges.all[0].joinedAs[0], 1);  // the start, in the tree at step 0
  EXPECT_TRUE(edges.all[0].queue.empty());

  Positions indexed;
  recordRun(g, QueueKind::Indexed, 0, indexed, nullptr);
  ASSERT_EQ(indexed.all.size(), 30u);
  // Step 11, then 12: 7's key falls in place from 8 to 7, its entry the same.
  EXPECT_EQ(queueText(indexed.all[11]), "(4, 5), (6, 6), (7, 3), (8, 7)");
  EXPECT_EQ(queueText(indexed.all[12]), "(4, 5), (6, 6), (7, 3), (7, 7)");
  EXPECT_TRUE(indexed.all[12].decreased);
  EXPECT_EQ(indexed.all[12].decreases, 1);
  EXPECT_EQ(indexed.all.back().decreases, 4);
}

// Graphs with loops, parallel edges, ties, negative weights and vertices
// left out, from every start: each queue's record agrees with its run, its
// tree is the run's (parents and total), and weighs what Kruskal's does.
TEST(QueueRecords, AgreeWithTheRunAndKruskalOnRandomGraphs) {
  std::mt19937 rng(31);
  for (int round = 0; round < 200; ++round) {
    const int V = 1 + static_cast<int>(rng() % 10);
    std::vector<RunGraph::Edge> edges(rng() % 25);
    const int places = static_cast<int>(rng() % 3);  // whole, tenths or hundredths
    const RunGraph::Weight unit = places == 0   ? DecimalWeights::kUnit
                                  : places == 1 ? DecimalWeights::kUnit / 10
                                                : DecimalWeights::kUnit / 100;
    for (RunGraph::Edge& e : edges) {
      const int u = static_cast<int>(rng() % V);
      e = {u, rng() % 8 == 0 ? u : static_cast<int>(rng() % V),
           (static_cast<int>(rng() % 9) - 2) * unit};
    }
    const RunGraph g(V, edges, RunGraph::EdgeNumbers::Keep);
    for (int src = 0; src < V; ++src) {
      const auto runs = countQueues(g, src);
      for (const QueueKind kind : {QueueKind::Edges, QueueKind::Indexed}) {
        SCOPED_TRACE("round " + std::to_string(round) + ", from " + std::to_string(src) +
                     (kind == QueueKind::Edges ? ", edges" : ", indexed"));
        Positions seen;
        ASSERT_EQ(recordRun(g, kind, src, seen, &edges), "");
        const Standing& end = seen.all.back();
        const auto& run = runs[kind == QueueKind::Edges ? 1 : 2];
        EXPECT_EQ(end.parent, run.parent);
        EXPECT_EQ(end.totalWeight, run.total);
        EXPECT_EQ(end.step, run.steps);
        EXPECT_EQ(end.totalWeight, runs[0].total) << "not the keys queue's, Kruskal's weight";
        EXPECT_EQ(end.pushes, run.pushed);
        EXPECT_EQ(end.decreases, run.decreased);
        // Kruskal's weight over the start's piece, by brute force.
        std::vector<std::size_t> order(edges.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return edges[a].w < edges[b].w; });
        std::vector<int> part(V);
        std::iota(part.begin(), part.end(), 0);
        RunGraph::Total kruskal = 0;
        for (const std::size_t e : order) {
          const int a = part[edges[e].u];
          const int b = part[edges[e].v];
          if (a == b || !end.inTree(edges[e].u)) continue;
          for (int& p : part) {
            if (p == a) p = b;
          }
          kruskal += edges[e].w;
        }
        EXPECT_EQ(end.totalWeight, kruskal);
        // Every stale mark at each position is the queue's own rule.
        for (const Standing& s : seen.all) {
          for (const Standing::Waiting& w : s.queue) {
            EXPECT_EQ(s.isStale(w), kind == QueueKind::Edges && s.inTree(w.entry.vertex));
          }
        }
      }
    }
  }
}

// What a step changed, as the page and the slides take it: every vertex
// and edge whose look differs from the step before is among those the
// step names, with every queue. Holds each look as it was last shown.
class LooksShown : public RunObserver {
 public:
  explicit LooksShown(const StepLooks& looks) : looks_(looks) {}
  void runStarted(const Standing& start) override {
    for (int x = 0; x < looks_.vertexCount(); ++x) vertices_.push_back(looks_.vertexLook(x, start));
    for (int e = 0; e < static_cast<int>(looks_.edges().size()); ++e) {
      edges_.push_back(looks_.edgeLook(e, start));
    }
  }
  bool stepTaken(const Standing& now, const StepChanges& changed) override {
    for (const int x : changed.vertices) vertices_[x] = looks_.vertexLook(x, now);
    for (const int e : changed.edges) edges_[e] = looks_.edgeLook(e, now);
    for (int x = 0; x < looks_.vertexCount(); ++x) {
      if (!(vertices_[x] == looks_.vertexLook(x, now))) {
        missed.push_back("vertex " + std::to_string(x) + " at step " + std::to_string(now.step));
      }
    }
    for (int e = 0; e < static_cast<int>(edges_.size()); ++e) {
      if (!(edges_[e] == looks_.edgeLook(e, now))) {
        missed.push_back("edge " + std::to_string(e) + " at step " + std::to_string(now.step));
      }
    }
    return true;
  }
  void treeGrown(const Standing& /*end*/) override {}
  std::vector<std::string> missed;

 private:
  const StepLooks& looks_;
  std::vector<VertexLook> vertices_;
  std::vector<EdgeLook> edges_;
};

TEST(QueueRecords, EachStepNamesEveryLookItChanges) {
  std::mt19937 rng(43);
  for (int round = 0; round < 150; ++round) {
    const int V = 1 + static_cast<int>(rng() % 9);
    std::vector<RunGraph::Edge> edges(rng() % 20);
    for (RunGraph::Edge& e : edges) {
      const int u = static_cast<int>(rng() % V);
      e = {u, rng() % 8 == 0 ? u : static_cast<int>(rng() % V),
           weight(static_cast<int>(rng() % 6) - 1)};
    }
    const RunGraph g(V, edges, RunGraph::EdgeNumbers::Keep);
    const int src = static_cast<int>(rng() % V);
    for (const QueueKind kind : {QueueKind::Keys, QueueKind::Edges, QueueKind::Indexed}) {
      const StepLooks looks(V, edges, Wording(nullptr), 1, kind);
      LooksShown shown(looks);
      ASSERT_EQ(recordRun(g, kind, src, shown, &edges), "");
      EXPECT_TRUE(shown.missed.empty()) << "round " << round << ", queue " << static_cast<int>(kind)
                                        << ": " << shown.missed.front();
    }
  }
}

// Events no run with the edges or the indexed queue gives.
TEST(QueueRecords, CheckFindsARecordThatDisagreesWithTheRun) {
  struct EdgeCase {
    const char* what;
    void (*events)(EdgeRecorder&);
    const char* found;
  };
  const EdgeCase edgeCases[] = {
      {"an edge taken that is not the least",
       [](EdgeRecorder& r) {
         r.edgeExamined({0, 1, 5, 0}, false);
         r.edgePushed({0, 1, 5, 0});
         r.pause();
         r.edgeExamined({0, 2, 3, 1}, false);
         r.edgePushed({0, 2, 3, 1});
         r.pause();
         r.edgeTaken({0, 1, 5, 0}, true);
       },
       "was its least"},
      {"an edge dropped whose far end is not in the tree",
       [](EdgeRecorder& r) {
         r.edgeExamined({0, 1, 5, 0}, false);
         r.edgePushed({0, 1, 5, 0});
         r.pause();
         r.edgeTaken({0, 1, 5, 0}, false);
       },
       "never marked stale"},
      {"an edge pushed to a vertex in the tree",
       [](EdgeRecorder& r) {
         r.edgeExamined({0, 0, 5, 0}, true);
         r.edgePushed({0, 0, 5, 0});
       },
       "was pushed"},
      {"a join by an edge heavier than one waiting to the same vertex",
       [](EdgeRecorder& r) {
         r.edgeExamined({0, 1, 5, 0}, false);
         r.edgePushed({0, 1, 5, 0});
         r.pause();
         r.edgeExamined({0, 1, 3, 1}, false);
         r.edgePushed({0, 1, 3, 1});
         r.pause();
         r.edgeTaken({0, 1, 3, 1}, true);
         r.edgeExamined({1, 0, 3, 1}, true);
         r.pause();
         r.edgeTaken({0, 1, 5, 0}, true);
       },
       "joined a vertex, but was marked stale"},
      {"an edge left in the queue",
       [](EdgeRecorder& r) {
         r.edgeExamined({0, 1, 5, 0}, false);
         r.edgePushed({0, 1, 5, 0});
         r.pause();
         r.treeGrown({-1, 0, -1}, 0, 0);  // the run's parents, as its record keeps them
       },
       "left in the queue"},
      {"a tree of other parents",
       [](EdgeRecorder& r) {
         r.treeGrown({-1, 0, 1}, 0, 0);
       },
       "parents"},
  };
  for (const EdgeCase& c : edgeCases) {
    QueueLog log;
    EdgeRecorder recorder(3, log);
    c.events(recorder);
    EXPECT_NE(recorder.check().find(c.found), std::string::npos)
        << c.what << ": " << recorder.check();
  }

  struct IndexedCase {
    const char* what;
    void (*events)(IndexedRecorder&);
    const char* found;
  };
  const IndexedCase indexedCases[] = {
      {"a vertex taken that is not the least",
       [](IndexedRecorder& r) {
         r.vertexTaken(0, 0);
         r.edgeExamined({0, 1, 5, 0}, false, RunGraph::kNoEdgeKey);
         r.vertexInserted(1, 5, 0);
         r.pause();
         r.edgeExamined({0, 2, 3, 1}, false, RunGraph::kNoEdgeKey);
         r.vertexInserted(2, 3, 0);
         r.pause();
         r.vertexTaken(1, 5);
       },
       "was its least"},
      {"a key decreased for a vertex not waiting",
       [](IndexedRecorder& r) {
         r.vertexTaken(0, 0);
         r.edgeExamined({0, 1, 5, 0}, false, RunGraph::kNoEdgeKey);
         r.keyDecreased(1, 5, 0);
       },
       "was decreased, but"},
      {"a key decreased that rises",
       [](IndexedRecorder& r) {
         r.vertexTaken(0, 0);
         r.edgeExamined({0, 1, 5, 0}, false, RunGraph::kNoEdgeKey);
         r.vertexInserted(1, 5, 0);
         r.pause();
         r.edgeExamined({0, 1, 7, 1}, false, 5);
         r.keyDecreased(1, 7, 0);
       },
       "was decreased, but"},
      {"a vertex inserted twice",
       [](IndexedRecorder& r) {
         r.vertexTaken(0, 0);
         r.edgeExamined({0, 1, 5, 0}, false, RunGraph::kNoEdgeKey);
         r.vertexInserted(1, 5, 0);
         r.pause();
         r.edgeExamined({0, 1, 3, 1}, false, 5);
         r.vertexInserted(1, 3, 0);
       },
       "was inserted, but"},
      {"a state the record does not hold",
       [](IndexedRecorder& r) {
         r.vertexTaken(0, 0);
         r.edgeExamined({0, 1, 3, 0}, false, 7);
       },
       "state of 1"},
      {"a run that stopped", [](IndexedRecorder& r) { r.vertexTaken(0, 0); }, "did not grow"},
  };
  for (const IndexedCase& c : indexedCases) {
    QueueLog log;
    IndexedRecorder recorder(3, log);
    c.events(recorder);
    EXPECT_NE(recorder.check().find(c.found), std::string::npos)
        << c.what << ": " << recorder.check();
  }
}

}  // namespace
