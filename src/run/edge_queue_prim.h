// edgeQueuePrim: Prim's algorithm with a queue of edges, the lazy version
// of Sedgewick and Wayne's Algorithms (LazyPrimMST), over a Graph's lists.
//
//   EdgeQueueVisitor<WholeWeights> counts;      // or a visitor of one's own
//   edgeQueuePrim(g, counts, src);
//
// When a vertex joins the tree its list is walked once, and every edge to
// a vertex not in the tree is pushed (but one of weight kNoEdgeKey or more,
// which no queue lets join). The least weight leaves first, on
// equal weights the edge pushed first. An edge taken whose ends are both in
// the tree is dropped; otherwise its far end joins, the edge its tree edge.
// Events, each doing nothing in EdgeQueueVisitor:
//   edgeExamined(arc, vInMST)   an adjacency entry of the vertex that joined
//   edgePushed(arc)             it went into the queue
//   edgeTaken(arc, joins)       an edge left the queue; joins: arc.v joined
//                               with it, else it is dropped
//   pause() -> bool             after every examined entry and every dropped
//                               edge; false ends the run
//   treeGrown(parent, src, total)   the queue ran empty
//
// Cost: each list is walked once, each edge pushed at most once per end
// that joins first: O(E log E) time, O(V + E) extra space. Tested against
// hand-worked runs and Kruskal's algorithm (tests/queues_test.cpp).
#pragma once

#include <cassert>
#include <cstdint>
#include <queue>
#include <vector>

#include "graph.h"

template <typename Weights>
struct EdgeQueueVisitor {
  using Arc = typename Graph<Weights>::Arc;
  void edgeExamined(const Arc& /*arc*/, bool /*vInMST*/) {}
  void edgePushed(const Arc& /*arc*/) {}
  void edgeTaken(const Arc& /*arc*/, bool /*joins*/) {}
  bool pause() { return true; }
  void treeGrown(const std::vector<int>& /*parent*/, int /*src*/,
                 const typename Weights::Total& /*total*/) {}
};

template <typename Weights, typename RunVisitor>
void edgeQueuePrim(const Graph<Weights>& g, RunVisitor& visitor, int src = 0) {
  using Arc = typename Graph<Weights>::Arc;
  struct Waiting {
    Arc arc;
    std::int64_t order;  // pushes before it: on equal weights the lower leaves first
    bool operator>(const Waiting& o) const {
      return arc.weight > o.arc.weight || (arc.weight == o.arc.weight && order > o.order);
    }
  };
  const int V = g.vertexCount();
  assert(V >= 1 && src >= 0 && src < V);
  std::priority_queue<Waiting, std::vector<Waiting>, std::greater<>> pq;
  std::vector<bool> inMST(static_cast<std::size_t>(V), false);  // inMST[x]: x has joined
  std::vector<int> parent(static_cast<std::size_t>(V), -1);     // parent[x]: tree end of x's edge
  typename Weights::Total totalWeight = 0;                      // of the tree edges taken
  std::int64_t pushes = 0;

  // Walks x's list as x joins; false when the visitor ended the run.
  const auto visit = [&](int x) {
    inMST[x] = true;
    return g.forEachArc(x, [&](const Arc& arc) {
      visitor.edgeExamined(arc, inMST[arc.v]);
      // An edge as heavy as the key for none joins nothing, as in the other queues.
      if (!inMST[arc.v] && arc.weight < Graph<Weights>::kNoEdgeKey) {
        pq.push({arc, pushes++});
        visitor.edgePushed(arc);
      }
      return visitor.pause();
    });
  };
  if (!visit(src)) return;
  while (!pq.empty()) {
    const Arc arc = pq.top().arc;
    pq.pop();
    const bool joins = !inMST[arc.v];
    visitor.edgeTaken(arc, joins);
    if (!joins) {
      if (!visitor.pause()) return;
      continue;
    }
    parent[arc.v] = arc.u;
    totalWeight += arc.weight;
    if (!visit(arc.v)) return;
  }
  visitor.treeGrown(parent, src, totalWeight);
}
