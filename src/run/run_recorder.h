// RunRecorder: the one record of a run, a visitor of primMST that keeps
// where the run stands (run/standing.h) and shows that standing to an
// observer before the first step (step 0), after every step and once the
// tree is grown, with what the
// step changed: the vertices and edges whose look it may have changed, and
// the entries that left, joined or turned stale in the queue.
//
//   // The recorder needs the edges' numbers:
//   const RunGraph g(V, edges, RunGraph::EdgeNumbers::Keep);
//   RunRecorder recorder(V, observer);
//   g.primMST(recorder, src);
//   if (!recorder.check(edges).empty()) fail(recorder.check(edges));
//
// check() holds the record to the run itself, in the manner of a
// textbook's check(): the tree it saw against the run's own parents and
// total, the queue against the pushes and pops, and every entry it marked
// stale against the run's own verdict when that entry left the queue.
// check(edges) holds the tree, too, to what makes it a minimum spanning
// tree of the graph (run/tree_check.h).
//
// Cost: O(V + E) space; O(log E) per event, for the queue. Tested on
// hand-worked and random graphs (tests/run_record_test.cpp), and through
// the pictures and the page it feeds (tests/run_picture_test.cpp,
// tests/page/).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graph.h"
#include "run/standing.h"

// What a step changed, beyond the standing itself.
struct StepChanges {
  std::vector<int> vertices;  // whose look it may have changed
  std::vector<int> edges;
  int left = -1;                 // the push number of the entry that left the queue; -1: none
  int pushed = -1;               // of the entry pushed; -1: none
  int decreased = -1;            // of the entry whose key fell in place (indexed); -1: none
  std::vector<int> turnedStale;  // of the entries that turned stale

  void clear() {
    vertices.clear();
    edges.clear();
    left = pushed = decreased = -1;
    turnedStale.clear();
  }
};

class RunObserver {
 public:
  // Before any entry leaves the queue: step 0, the start's entry (0, src)
  // alone in the queue.
  virtual void runStarted(const Standing& start) = 0;
  // After a step; false ends the run there.
  virtual bool stepTaken(const Standing& now, const StepChanges& changed) = 0;
  virtual void treeGrown(const Standing& end) = 0;

 protected:
  ~RunObserver() = default;
};

class RunRecorder : public RunGraph::Visitor {
 public:
  // Needs V >= 1.
  RunRecorder(int V, RunObserver& observer);

  void entryTaken(const RunGraph::QueueEntry& entry, bool newToTree);
  void edgeExamined(const RunGraph::Arc& arc, bool vInMST, RunGraph::Weight vKey);
  void keyLowered(int v, RunGraph::Weight newKey, int newParent);
  bool pause();
  void treeGrown(const std::vector<int>& parent, int src, const RunGraph::Total& totalWeight);

  // Empty when the record of a whole run agrees with the run; else what
  // first disagreed.
  std::string check() const;
  // And then the finished tree against `edges`, the graph's, by the cut property.
  std::string check(const std::vector<RunGraph::Edge>& edges) const;

  // Where the run stands: after its last event, and finished once the
  // tree is grown.
  const Standing& standing() const { return now_; }

 private:
  void disagree(const std::string& what);

  RunObserver& observer_;
  Standing now_;
  StepChanges changed_;
  std::vector<int> newestPush_;    // newestPush_[x]: x's newest entry's number; -1: none
  std::vector<bool> markedStale_;  // by push number: reported as turned stale
  std::int64_t taken_ = 0;         // entries that left the queue
  int joined_ = 0;                 // vertices that joined the tree
  std::string disagreement_;
};
