// RunRecorder: the one record of a run that its pictures are drawn from. A
// visitor of primMST, it keeps where the run stands (every vertex's key,
// parent and the edge that set the key, the order of joining the tree, the
// entries waiting in the queue, the entry taken last and the adjacency
// entry examined last) and shows that standing to an observer after every
// step and once the tree is grown.
//
//   const Incidence lists(V, edges);    // the edges g's lists were made from
//   RunRecorder recorder(V, lists, observer);
//   g.primMST(recorder, src);
//
// Each examined adjacency entry is resolved to the edge it comes from
// through the same Incidence that lays out the graph's lists, so no picture
// keeps an order of its own. The observer gets a Standing and the vertices
// and edges whose look this step may have changed.
//
// Cost: O(V + E) space; O(log E) per event, for the queue. Tested through
// the pictures and the page it feeds (tests/run_picture_test.cpp,
// tests/page/).
#pragma once

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "graph.h"

struct Standing {
  int src = -1;               // the start: the vertex of the first entry taken
  std::vector<int> key;       // key[x]: as last set; Graph::kNoEdgeKey: none yet
  std::vector<int> parent;    // parent[x]: the tree end of key[x]'s edge; -1: none
  std::vector<int> keyEdge;   // keyEdge[x]: the edge that set key[x]; -1: none
  std::vector<int> joinedAs;  // joinedAs[x]: x's place in the order of joining, from 1; 0: not yet
  std::set<std::pair<int, int>> queue;  // (key, vertex): the entries waiting, least first
  std::int64_t step = 0;                // pauses so far
  std::int64_t totalWeight = 0;         // of the keys the tree's vertices joined with
  bool finished = false;                // the queue ran empty
  // The entry taken last:
  int takenKey = 0;
  int u = -1;
  bool stale = false;  // u was in the tree already
  bool firstOfWalk =
      false;  // this step is the first of u's walk: the entry has just left the queue
  // The adjacency entry examined last:
  int v = -1;
  int weight = 0;
  int examinedEdge = -1;
  bool vInMST = false;
  int vKey = 0;  // before the entry was handled
  bool lowered = false;

  bool inTree(int x) const { return joinedAs[x] != 0; }
  // The vertices not (yet) in the tree; once it is grown, those never reached.
  int unreached() const {
    return static_cast<int>(std::count(joinedAs.begin(), joinedAs.end(), 0));
  }
  // An entry that will be taken and change nothing: its vertex is in the
  // tree, or has a lower key since.
  bool isStale(const std::pair<int, int>& entry) const {
    return inTree(entry.second) || entry.first > key[entry.second];
  }
};

class RunObserver {
 public:
  // After a step: `vertices` and `edges` are those whose look it may have
  // changed. False ends the run there.
  virtual bool stepTaken(const Standing& now, const std::vector<int>& vertices,
                         const std::vector<int>& edges) = 0;
  virtual void treeGrown(const Standing& end) = 0;

 protected:
  ~RunObserver() = default;
};

class RunRecorder {
 public:
  // Needs V >= 1; `lists` must be what the run's graph was made from.
  RunRecorder(int V, const Incidence& lists, RunObserver& observer);

  void entryTaken(int key, int u, bool newToTree);
  void edgeExamined(int u, int v, int weight, bool vInMST, int vKey);
  void keyLowered(int v, int newKey, int newParent);
  bool pause();
  void treeGrown(const std::vector<int>& parent, int src, std::int64_t totalWeight);

 private:
  const Incidence& lists_;
  RunObserver& observer_;
  Standing now_;
  int walked_ = 0;  // entries of u's list examined since u was taken
  int joined_ = 0;
  std::vector<int> touchedVertices_;
  std::vector<int> touchedEdges_;
};
