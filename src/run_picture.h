// RunPicture: a run of primMST drawn as Graphviz DOT for neato, either
// finished (the tree, and the order in which vertices join it) or as it
// stands at its Nth pause (the tree so far, the entry just examined, every
// other vertex's key and best edge so far). It is a visitor of primMST:
// it follows the run's events and draws what they tell.
//
//   RunPicture picture(V, edges, 9);   // 0 for the finished run
//   g.primMST(picture);
//   if (picture.hasFrame()) picture.writeDot(std::cout);
//
// Every picture of one graph has the same statements, in the same order,
// with nodes of one fixed size and a caption of one fixed size: only
// colours, styles and texts differ, so neato lays every frame out alike.
//
// Cost: O(V + E) space and O(1) per event, plus O(V) to keep the frame and
// O(V + E) to write it. Tested against the trace of small graphs, rendered
// by neato (tests/run_picture_test.cpp).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "graph_file.h"

class RunPicture {
 public:
  // `edges` as they were added to the graph, in order: each adjacency entry
  // examined is drawn as the edge it came from. Taken over, not copied: a
  // file may hold ten million. frame: the pause to draw, from 1; 0 draws
  // the finished run.
  // names: what each vertex is called, or null for its number.
  RunPicture(int V, std::vector<Edge> edges, std::int64_t frame,
             const std::vector<std::string>* names = nullptr);

  void entryTaken(int key, int u, bool newToTree);
  void edgeExamined(int u, int v, int weight, bool vInMST, int vKey);
  void keyLowered(int v, int newKey, int newParent);
  bool pause();
  void treeGrown(const std::vector<int>& parent, int src, std::int64_t totalWeight);

  // The number of examined entries: the run's pauses, counted to its end.
  std::int64_t steps() const { return steps_; }
  // False when the frame asked for lies beyond the run's last pause.
  bool hasFrame() const { return frame_ == 0 || frame_ <= steps_; }
  void writeDot(std::ostream& out) const;

 private:
  // Where the run stands, as its events have told it.
  struct Standing {
    std::vector<int> key;       // key[x]: as last set; Graph::kNoEdgeKey: none yet
    std::vector<int> keyEdge;   // keyEdge[x]: the edge that set key[x]; -1: none
    std::vector<int> joinedAs;  // joinedAs[x]: x's place in the join order, from 1; 0: not yet
    std::int64_t step = 0;      // pauses so far
    // The entry taken last, and the adjacency entry examined last:
    int takenKey = 0;
    int u = -1;
    bool stale = false;  // u was in the tree already
    int v = -1;
    int weight = 0;
    int examinedEdge = -1;
    bool vInMST = false;
    int vKey = 0;
    bool lowered = false;
  };

  std::string vertexStatement(int x) const;
  std::string edgeStatement(int e) const;
  std::vector<std::string> captionLines() const;

  std::string label(int x) const;  // x's name or number

  std::vector<Edge> edges_;
  const std::vector<std::string>* names_;
  int src_ = -1;  // the start: the vertex of the first entry taken
  // incident[x]: the edges of x's adjacency entries, in list order (a
  // self-loop twice), which is the order of the edges that name x.
  std::vector<std::vector<int>> incident_;
  std::int64_t frame_;
  Standing now_;
  Standing shown_;          // the frame's standing, once the run has reached it
  std::size_t walked_ = 0;  // entries of u's list examined since u was taken
  std::int64_t steps_ = 0;
  std::int64_t totalWeight_ = 0;
  int joined_ = 0;
};
