// The record of a run, in process: what the recorder tells its observer
// at each step of the built-in run (worked out by hand from its adjacency
// lists and the order of the queue), its check() on random graphs from
// every start, and check() catching events that disagree with a run.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "look/words.h"
#include "run/run_recorder.h"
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
      ASSERT_EQ(recorder.check(), "") << "round " << round << ", from " << src;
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
  };
  for (const Case& c : cases) {
    QueueLog log;
    RunRecorder recorder(2, log);
    c.events(recorder);
    EXPECT_NE(recorder.check().find(c.found), std::string::npos)
        << c.what << ": " << recorder.check();
  }
}

}  // namespace
