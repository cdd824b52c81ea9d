// QueueCounts: what a run asks of its queue, counted from the run's
// events, for each of the three queues over one graph: the keys queue of
// primMST, edgeQueuePrim's edges and indexedQueuePrim's vertices.
//
//   const auto all = countQueues(g, src);    // all[0] keys, all[1] edges, all[2] indexed
//   all[1].dropped                           // edges taken with both ends in the tree
//
// A step is what one byte of input releases: an examined adjacency entry,
// or, in the edges queue, a dropped edge. Cost: the three runs, without
// pausing. Tested on hand-worked runs (tests/queues_test.cpp).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "graph.h"
#include "run/edge_queue_prim.h"
#include "run/indexed_queue_prim.h"
#include "run/queue_kind.h"

template <typename Weights>
struct QueueCounts {
  std::int64_t pushed = 0;     // entries into the queue, the start's included
  std::int64_t taken = 0;      // entries out of it
  std::int64_t dropped = 0;    // of those, stale ones (keys) or dropped edges
  std::int64_t decreased = 0;  // keys decreased in place
  std::int64_t largest = 0;    // the most entries waiting at once
  std::int64_t steps = 0;
  typename Weights::Total total = 0;  // the tree's weight
  std::vector<int> parent;            // the tree, as the run left it

  void push() {
    ++pushed;
    largest = std::max(largest, pushed - taken);
  }
  void take(bool stale) {
    ++taken;
    if (stale) ++dropped;
  }
};

namespace queue_counts {

template <typename Weights>
struct Keys : Graph<Weights>::Visitor {
  QueueCounts<Weights>& c;
  explicit Keys(QueueCounts<Weights>& counts) : c(counts) {}
  void entryTaken(const typename Graph<Weights>::QueueEntry& /*entry*/, bool newToTree) {
    if (c.taken == 0) c.push();  // the start's entry, pushed before anything is told
    c.take(!newToTree);
  }
  void edgeExamined(const typename Graph<Weights>::Arc& /*arc*/, bool /*vInMST*/,
                    typename Weights::Weight /*vKey*/) {
    ++c.steps;
  }
  void keyLowered(int /*v*/, typename Weights::Weight /*newKey*/, int /*newParent*/) { c.push(); }
  void treeGrown(const std::vector<int>& parent, int /*src*/,
                 const typename Weights::Total& total) {
    c.parent = parent;
    c.total = total;
  }
};

template <typename Weights>
struct Edges : EdgeQueueVisitor<Weights> {
  using Arc = typename Graph<Weights>::Arc;
  QueueCounts<Weights>& c;
  explicit Edges(QueueCounts<Weights>& counts) : c(counts) {}
  void edgeExamined(const Arc& /*arc*/, bool /*vInMST*/) { ++c.steps; }
  void edgePushed(const Arc& /*arc*/) { c.push(); }
  void edgeTaken(const Arc& /*arc*/, bool joins) {
    c.take(!joins);
    if (!joins) ++c.steps;
  }
  void treeGrown(const std::vector<int>& parent, int /*src*/,
                 const typename Weights::Total& total) {
    c.parent = parent;
    c.total = total;
  }
};

template <typename Weights>
struct Indexed : IndexedQueueVisitor<Weights> {
  using Arc = typename Graph<Weights>::Arc;
  using Weight = typename Weights::Weight;
  QueueCounts<Weights>& c;
  explicit Indexed(QueueCounts<Weights>& counts) : c(counts) {}
  void vertexTaken(int /*v*/, Weight /*key*/) {
    if (c.taken == 0) c.push();  // the start, inserted before anything is told
    c.take(false);
  }
  void edgeExamined(const Arc& /*arc*/, bool /*vInMST*/, Weight /*vKey*/) { ++c.steps; }
  void vertexInserted(int /*v*/, Weight /*newKey*/, int /*newParent*/) { c.push(); }
  void keyDecreased(int /*v*/, Weight /*newKey*/, int /*newParent*/) { ++c.decreased; }
  void treeGrown(const std::vector<int>& parent, int /*src*/,
                 const typename Weights::Total& total) {
    c.parent = parent;
    c.total = total;
  }
};

}  // namespace queue_counts

// The three runs from src, counted, in the order of QueueKind.
template <typename Weights>
std::array<QueueCounts<Weights>, 3> countQueues(const Graph<Weights>& g, int src) {
  std::array<QueueCounts<Weights>, 3> all;
  queue_counts::Keys<Weights> keys(all[0]);
  g.primMST(keys, src);
  queue_counts::Edges<Weights> edges(all[1]);
  edgeQueuePrim(g, edges, src);
  queue_counts::Indexed<Weights> indexed(all[2]);
  indexedQueuePrim(g, indexed, src);
  return all;
}
