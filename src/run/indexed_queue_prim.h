// indexedQueuePrim: Prim's algorithm with an indexed queue of vertices
// whose keys are decreased in place, the eager version of Sedgewick and
// Wayne's Algorithms (PrimMST) and the one of CLRS, over a Graph's lists.
//
//   IndexedQueueVisitor<WholeWeights> counts;   // or a visitor of one's own
//   indexedQueuePrim(g, counts, src);
//
// The queue holds one entry per vertex: the least key leaves first, on
// equal keys the lower vertex. When a vertex joins its list is walked once;
// an edge lighter than a neighbour's key, to a neighbour not in the tree,
// sets that key and parent, inserting the neighbour or decreasing its key
// in place. Nothing is ever stale. Events, each doing nothing in
// IndexedQueueVisitor:
//   vertexTaken(v, key)                   v left the queue and joined; the first is (src, 0)
//   edgeExamined(arc, vInMST, vKey)       an adjacency entry, before it is handled
//   vertexInserted(v, newKey, newParent)  v entered the queue
//   keyDecreased(v, newKey, newParent)    v's key fell in place
//   pause() -> bool                       after every examined entry; false ends the run
//   treeGrown(parent, src, total)         the queue ran empty
//
// Cost: each list is walked once; a heap of at most V entries makes it
// O(E log V) time and O(V) extra space. Tested against hand-worked runs
// and Kruskal's algorithm (tests/queues_test.cpp).
#pragma once

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

#include "graph.h"

// A binary min-heap of the vertices 0..V-1, each at most once, that knows
// where each stands, so that a key can fall in place. O(log V) an insert,
// a decrease or a pop; O(V) space.
template <typename Weight>
class IndexedHeap {
 public:
  explicit IndexedHeap(int V)
      : key_(static_cast<std::size_t>(V)), place_(static_cast<std::size_t>(V), -1) {}

  bool empty() const { return heap_.empty(); }
  std::size_t size() const { return heap_.size(); }
  bool contains(int v) const { return place_[v] >= 0; }

  void insert(int v, Weight key) {
    assert(!contains(v));
    key_[v] = key;
    place_[v] = static_cast<int>(heap_.size());
    heap_.push_back(v);
    up(place_[v]);
  }
  // Needs v waiting, and `key` no greater than its own.
  void decrease(int v, Weight key) {
    assert(contains(v) && !(key_[v] < key));
    key_[v] = key;
    up(place_[v]);
  }
  // Takes the least vertex out.
  int pop() {
    const int least = heap_.front();
    swapPlaces(0, static_cast<int>(heap_.size()) - 1);
    heap_.pop_back();
    place_[least] = -1;
    down(0);
    return least;
  }

  // The heap's order holds at every place, and every place knows its vertex.
  bool check() const {
    for (std::size_t i = 0; i < heap_.size(); ++i) {
      if (place_[heap_[i]] != static_cast<int>(i)) return false;
      if (i > 0 && before(static_cast<int>(i), static_cast<int>((i - 1) / 2))) return false;
    }
    return true;
  }

 private:
  bool before(int i, int j) const {
    const int a = heap_[i];
    const int b = heap_[j];
    const Weight& ka = key_[a];
    const Weight& kb = key_[b];
    return ka < kb || (ka == kb && a < b);
  }
  void swapPlaces(int i, int j) {
    std::swap(heap_[i], heap_[j]);
    place_[heap_[i]] = i;
    place_[heap_[j]] = j;
  }
  void up(int i) {
    while (i > 0 && before(i, (i - 1) / 2)) {
      swapPlaces(i, (i - 1) / 2);
      i = (i - 1) / 2;
    }
  }
  void down(int i) {
    const int n = static_cast<int>(heap_.size());
    for (int child = 2 * i + 1; child < n; i = child, child = 2 * i + 1) {
      if (child + 1 < n && before(child + 1, child)) ++child;
      if (!before(child, i)) break;
      swapPlaces(i, child);
    }
  }

  std::vector<Weight> key_;  // key_[v]: v's key, while v waits
  std::vector<int> place_;   // place_[v]: v's index in heap_; -1: not waiting
  std::vector<int> heap_;    // heap_[i] comes no later than heap_[2i+1] and heap_[2i+2]
};

template <typename Weights>
struct IndexedQueueVisitor {
  using Arc = typename Graph<Weights>::Arc;
  using Weight = typename Weights::Weight;
  void vertexTaken(int /*v*/, Weight /*key*/) {}
  void edgeExamined(const Arc& /*arc*/, bool /*vInMST*/, Weight /*vKey*/) {}
  void vertexInserted(int /*v*/, Weight /*newKey*/, int /*newParent*/) {}
  void keyDecreased(int /*v*/, Weight /*newKey*/, int /*newParent*/) {}
  bool pause() { return true; }
  void treeGrown(const std::vector<int>& /*parent*/, int /*src*/,
                 const typename Weights::Total& /*total*/) {}
};

template <typename Weights, typename RunVisitor>
void indexedQueuePrim(const Graph<Weights>& g, RunVisitor& visitor, int src = 0) {
  using Arc = typename Graph<Weights>::Arc;
  using Weight = typename Weights::Weight;
  const int V = g.vertexCount();
  assert(V >= 1 && src >= 0 && src < V);
  IndexedHeap<Weight> pq(V);
  std::vector<Weight> key(static_cast<std::size_t>(V),
                          Graph<Weights>::kNoEdgeKey);  // key[x]: lightest edge from the tree to x
  std::vector<int> parent(static_cast<std::size_t>(V), -1);     // parent[x]: its tree end
  std::vector<bool> inMST(static_cast<std::size_t>(V), false);  // inMST[x]: x left the queue
  typename Weights::Total totalWeight = 0;                      // of the keys taken

  key[src] = 0;
  pq.insert(src, 0);
  while (!pq.empty()) {
    const int u = pq.pop();
    inMST[u] = true;
    totalWeight += key[u];
    visitor.vertexTaken(u, key[u]);
    const bool going = g.forEachArc(u, [&](const Arc& arc) {
      const int v = arc.v;
      visitor.edgeExamined(arc, inMST[v], key[v]);
      if (!inMST[v] && arc.weight < key[v]) {
        key[v] = arc.weight;
        parent[v] = u;
        if (pq.contains(v)) {
          pq.decrease(v, arc.weight);
          visitor.keyDecreased(v, arc.weight, u);
        } else {
          pq.insert(v, arc.weight);
          visitor.vertexInserted(v, arc.weight, u);
        }
      }
      return visitor.pause();
    });
    if (!going) return;
  }
  visitor.treeGrown(parent, src, totalWeight);
}
