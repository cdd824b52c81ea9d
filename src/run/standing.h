// Standing: where a run of primMST stands after a step, or once its tree
// is grown, as its record keeps it (run/run_recorder.h): every vertex's
// key, parent and the edge that set the key, the order of joining the
// tree, the entries waiting in the queue, the entry taken last and the
// adjacency entry examined last. The pictures, the page and every text of
// a step are made from it, and the rule of a stale entry lives here.
//
// Cost: O(V + entries waiting) space. Tested through the recorder's
// check() (tests/run_record_test.cpp) and the pictures and page made from
// it (tests/run_picture_test.cpp, tests/page/).
#pragma once

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "graph.h"

// The graph a run is recorded on: its weights decimals, kept exactly
// (whole numbers are decimals of no places).
using RunGraph = Graph<DecimalWeights>;

struct Standing {
  using Weight = RunGraph::Weight;
  using QueueEntry = RunGraph::QueueEntry;

  // An entry of the queue, and its number in the order of pushes (0: the
  // start's). The set orders them as the queue does.
  struct Waiting {
    QueueEntry entry;
    int push;
    bool operator<(const Waiting& o) const { return entry < o.entry; }
  };

  int src = -1;               // the start: the vertex of the first entry taken
  std::vector<Weight> key;    // key[x]: as last set; Graph::kNoEdgeKey: none yet
  std::vector<int> parent;    // parent[x]: the tree end of key[x]'s edge; -1: none
  std::vector<int> keyEdge;   // keyEdge[x]: the edge that set key[x]; -1: none
  std::vector<int> joinedAs;  // joinedAs[x]: x's place in the order of joining, from 1; 0: not yet
  std::set<Waiting> queue;    // the entries waiting, least first
  int pushes = 0;             // entries pushed so far
  std::int64_t step = 0;      // pauses so far
  RunGraph::Total totalWeight = 0;  // of the keys the tree's vertices joined with
  bool finished = false;            // the queue ran empty

  // The entry taken last, and its number in the order of pushes.
  QueueEntry taken{0, -1};
  int takenPush = -1;
  bool stale = false;  // its vertex was in the tree already
  bool firstOfWalk =
      false;  // this step is the first of the walk: the entry has just left the queue
  // The adjacency entry examined last, and its neighbour's state before it was handled.
  RunGraph::Arc examined{-1, -1, 0, -1};
  bool vInMST = false;
  Weight vKey = 0;
  bool lowered = false;  // it lowered the neighbour's key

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
};
