// Standing: where a run of Prim's algorithm stands after a step, or once
// its tree is grown, as its record keeps it (run/run_recorder.h for the
// keys queue, run/queue_recorders.h for the edges and indexed queues),
// with the queue it ran with: every vertex's
// key, parent and the edge that set the key, the order of joining the
// tree, the entries waiting in the queue, the entry taken last and the
// adjacency entry examined last. The pictures, the page and every text of
// a step are made from it, and the rule of a stale entry lives here.
//
// With the edges queue, an entry is an edge (its weight, its far end, its
// tree end and its number), and a vertex's key, parent and key edge are
// those of the lightest edge to it waiting (the first pushed, among
// equals): the edge it joins the tree with, when it does.
//
// Cost: O(V + entries waiting) space, and O(E) with the edges queue.
// Tested through the recorders' check() (tests/run_record_test.cpp,
// tests/queues_test.cpp) and the pictures and page made from it
// (tests/run_picture_test.cpp, tests/page/).
#pragma once

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "graph.h"
#include "run/queue_kind.h"

// The graph a run is recorded on: its weights decimals, kept exactly
// (whole numbers are decimals of no places).
using RunGraph = Graph<DecimalWeights>;

struct Standing {
  using Weight = RunGraph::Weight;
  using QueueEntry = RunGraph::QueueEntry;

  // An entry of the queue, and its number in the order of pushes (0: the
  // start's, but with edges). The set orders them as the queue does: the
  // least key first; on equal keys, the lower vertex, or, of edges, the
  // edge pushed first.
  struct Waiting {
    QueueEntry entry;  // of an edge: its weight and its far end
    int push;
    int from = -1;  // an edge's tree end; -1: an entry (key, vertex)
    int edge = -1;  // an edge's number in the graph's edge list
    bool operator<(const Waiting& o) const {
      if (entry.key != o.entry.key) return entry.key < o.entry.key;
      return from < 0 ? entry.vertex < o.entry.vertex : push < o.push;
    }
  };

  QueueKind kind = QueueKind::Keys;  // the queue the run keeps
  int src = -1;                      // the start: the vertex of the first entry taken
  std::vector<Weight> key;           // key[x]: as last set; Graph::kNoEdgeKey: none yet
  std::vector<int> parent;           // parent[x]: the tree end of key[x]'s edge; -1: none
  std::vector<int> keyEdge;          // keyEdge[x]: the edge that set key[x]; -1: none
  std::vector<int> joinedAs;  // joinedAs[x]: x's place in the order of joining, from 1; 0: not yet
  std::set<Waiting> queue;    // the entries waiting, least first
  int pushes = 0;             // entries pushed so far
  std::int64_t step = 0;      // pauses so far
  RunGraph::Total totalWeight = 0;  // of the keys the tree's vertices joined with
  bool finished = false;            // the queue ran empty
  int decreases = 0;                // indexed: keys decreased in place so far
  std::vector<int> waitingEdges;    // edges: waitingEdges[e], edge e's entries waiting (0 or 1)

  // The entry taken last, and its number in the order of pushes.
  QueueEntry taken{0, -1};
  int takenPush = -1;
  int takenFrom = -1;  // edges: the taken edge's tree end; -1: an entry, or the start's walk
  int takenEdge = -1;  // edges: its number
  bool stale = false;  // its vertex was in the tree already; edges: the edge is dropped
  bool firstOfWalk =
      false;  // this step is the first of the walk: the entry has just left the queue
  // The adjacency entry examined last, and its neighbour's state before it was handled.
  RunGraph::Arc examined{-1, -1, 0, -1};
  bool vInMST = false;
  Weight vKey = 0;
  bool lowered = false;    // it lowered the neighbour's key; edges: the edge went into the queue
  bool decreased = false;  // indexed: ...in place, the neighbour waiting already

  int u() const { return taken.vertex; }  // the vertex whose list is walked; -1: none yet
  // Step 0: the run has started, and no entry has left the queue yet.
  bool beforeFirstStep() const { return step == 0 && !finished; }
  bool inTree(int x) const { return joinedAs[x] != 0; }
  // The vertices not (yet) in the tree; once it is grown, those never reached.
  int unreached() const {
    return static_cast<int>(std::count(joinedAs.begin(), joinedAs.end(), 0));
  }
  // An entry that will leave the queue and change nothing: its vertex is in
  // the tree, or has a lower key since, whose entry leaves first. This is
  // the one rule of a stale entry; look/words.h says it in words.
  bool isStale(const QueueEntry& entry) const {
    return inTree(entry.vertex) || entry.key > key[entry.vertex];
  }
  // The same rule for the run's own queue: an edge is dropped when both its
  // ends are in the tree; an indexed entry is never stale.
  bool isStale(const Waiting& waiting) const {
    switch (kind) {
      case QueueKind::Edges:
        return inTree(waiting.entry.vertex);
      case QueueKind::Indexed:
        return false;
      case QueueKind::Keys:
        break;
    }
    return isStale(waiting.entry);
  }
  // Edges: the step on show took an edge whose ends were both in the tree.
  bool dropStep() const { return kind == QueueKind::Edges && stale && !finished && step > 0; }
  // Edges: e waits in the queue.
  bool edgeWaits(int e) const {
    return e >= 0 && static_cast<std::size_t>(e) < waitingEdges.size() && waitingEdges[e] > 0;
  }
};
