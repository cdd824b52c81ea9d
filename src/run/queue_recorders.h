// EdgeRecorder and IndexedRecorder: the one record of a run with the edges
// queue (run/edge_queue_prim.h) or the indexed queue
// (run/indexed_queue_prim.h), as RunRecorder is of the keys queue: each a
// visitor of its run that keeps where the run stands (run/standing.h,
// whose entries then know their queue's order, stale rule and words) and
// shows it to the same RunObserver at step 0, after every step and once
// the tree is grown. Every writer made from a Standing follows the queue.
//
//   const RunGraph g(V, edges, RunGraph::EdgeNumbers::Keep);
//   const std::string fault = recordRun(g, QueueKind::Edges, src, observer, &edges);
//
// With edges, the start is in the tree at step 0 and the queue empty; a
// step is an examined entry or a dropped edge. With indexed, step 0 holds
// the start's entry (0, src) alone, as with keys.
//
// check() holds the record to the run, as RunRecorder's does: every entry
// that left the queue was its least, by the queue's own order; every
// dropped edge was marked stale when its far end joined, and no other;
// an edge that joins a vertex is the lightest edge to it waiting, its key
// edge; a decreased key fell; the tree and total are the run's own; every
// entry pushed left the queue. check(edges) then holds the tree to the cut
// property (run/tree_check.h).
//
// Cost: O(V + E) space; O(log E) per event. Tested on hand-worked runs and
// random graphs against Kruskal's algorithm (tests/run_record_test.cpp),
// and through the pictures and sentences made from them
// (tests/queues_test.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graph.h"
#include "run/queue_kind.h"
#include "run/run_recorder.h"
#include "run/standing.h"

// What the two recorders share: the standing, the observer and the check.
class QueueRecord {
 public:
  bool pause();
  void treeGrown(const std::vector<int>& parent, int src, const RunGraph::Total& totalWeight);

  // Empty when the record of a whole run agrees with the run; else what first disagreed.
  std::string check() const;
  // And then the finished tree against `edges`, the graph's, by the cut property.
  std::string check(const std::vector<RunGraph::Edge>& edges) const;

  const Standing& standing() const { return now_; }

 protected:
  QueueRecord(int V, QueueKind kind, RunObserver& observer);
  ~QueueRecord() = default;
  QueueRecord(const QueueRecord&) = delete;
  QueueRecord& operator=(const QueueRecord&) = delete;

  void disagree(const std::string& what);
  // The entry at the queue's front leaves it: false, disagreeing, when it is not `expected`.
  bool takeFront(const Standing::Waiting& expected, const std::string& named);
  // x joins the tree with the key it has.
  void join(int x);
  // The adjacency entry examined, and its neighbour's state as the run saw it.
  void examine(const RunGraph::Arc& arc, bool vInMST, RunGraph::Weight vKey);
  // v's key, parent and key edge are set by the edge examined.
  void setKey(int v, RunGraph::Weight newKey, int newParent);

  RunObserver& observer_;
  Standing now_;
  StepChanges changed_;
  std::int64_t taken_ = 0;  // entries that left the queue
  int joined_ = 0;          // vertices that joined the tree
  std::string disagreement_;
};

class EdgeRecorder : public QueueRecord {
 public:
  // Needs V >= 1.
  EdgeRecorder(int V, RunObserver& observer);

  void edgeExamined(const RunGraph::Arc& arc, bool vInMST);
  void edgePushed(const RunGraph::Arc& arc);
  void edgeTaken(const RunGraph::Arc& arc, bool joins);
  void treeGrown(const std::vector<int>& parent, int src, const RunGraph::Total& totalWeight);

 private:
  void start(int src);

  std::vector<std::vector<int>> waitingTo_;  // waitingTo_[x]: push numbers of edges to x waiting
  std::vector<bool> markedStale_;            // by push number: reported as turned stale
  std::vector<int> edgeOfPush_;              // by push number: the edge pushed
};

class IndexedRecorder : public QueueRecord {
 public:
  // Needs V >= 1.
  IndexedRecorder(int V, RunObserver& observer);

  void vertexTaken(int v, RunGraph::Weight key);
  void edgeExamined(const RunGraph::Arc& arc, bool vInMST, RunGraph::Weight vKey);
  void vertexInserted(int v, RunGraph::Weight newKey, int newParent);
  void keyDecreased(int v, RunGraph::Weight newKey, int newParent);

 private:
  std::vector<int> pushOf_;  // pushOf_[x]: the push number of x's entry; -1: never inserted
};

// The run of `g` from `src` with the queue `kind`, its record shown to
// `observer`; what its record's check(*edges) says, or check() when
// `edges` is null (empty: all agrees). The graph must keep its edge numbers.
std::string recordRun(const RunGraph& g, QueueKind kind, int src, RunObserver& observer,
                      const std::vector<RunGraph::Edge>* edges);
