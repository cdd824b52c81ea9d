// Graph: an undirected weighted graph kept as adjacency lists, and a traced
// Prim minimum spanning tree over it.
//
//   Graph g(3);
//   g.addEdge(0, 1, 4);
//   g.addEdge(1, 2, 8);
//   g.primMST();
//
// primMST grows the tree from vertex 0. For every adjacency entry it examines
// it writes the entry ("u = 0, v = 1, weight=4"), the neighbour's state before
// the entry is handled ("inMST[1]=0, key[1]=1073741823") and, when the key is
// lowered, the new key and parent ("Update: key[1]=4", "parent[1]=0"); then it
// flushes and waits for one character of standard input. At the end it prints
// one "parent - vertex" line per vertex other than 0 (parent -1: not reached)
// and the total weight of the tree.
//
// primMST(visitor, src) is the same run from vertex src, with its events
// handed to a visitor of one's own (ConsoleTrace, console.h, writes the
// trace above):
//   entryTaken(key, u, newToTree)   an entry left the queue; u is now in the
//                                   tree. The first is always (0, src).
//   edgeExamined(u, v, weight, vInMST, vKey)   before the entry is handled
//   keyLowered(v, newKey, newParent)
//   pause() -> bool                 after every examined entry; false ends the run
//   treeGrown(parent, src, totalWeight)   the queue ran empty
//
// The lists' nodes come from one arena that the graph owns, and go with it. A graph made from a
// whole edge list lays each vertex's nodes out side by side, so that walking a list reads memory in
// order.
//
// Cost, for V vertices and E edges: O(V + E) extra space; the queue holds at
// most 1 + E entries: the start, and one per lowered key (an edge lowers a
// key at most once, from whichever end joins the tree first). The queue is
// lazy: a lowered key is pushed as a new entry, and every entry taken walks
// its vertex's whole list, stale ones included. A vertex x of degree d(x)
// other than src is taken once per fall of its key, k(x) times, so the run
// examines d(src) + sum d(x) * k(x) adjacency entries, each a pause and two
// to four trace lines, in O(that + E log E) time. That is 2E when every key
// falls once, and Theta(V * E) at worst: a complete graph whose keys fall at
// every new tree vertex (160 vertices make about two million examined entries).
//
// Tested byte for byte on hand-worked graphs, through pipes, regular files
// and a terminal (tests/trace_test.cpp), through its events
// (tests/graph_test.cpp), and on random graphs against Kruskal's algorithm
// (tests/mst_oracle_test.cpp).
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory_resource>
#include <queue>
#include <utility>
#include <vector>

#include "console.h"

// An edge between u and v of weight w, as a graph file or a caller lists it.
struct Edge {
  int u, v, w;
  bool operator==(const Edge& other) const { return u == other.u && v == other.v && w == other.w; }
};

// Which edge each adjacency entry comes from: entry j of x's list, as
// addEdge in the order of an edge list builds it, comes from the edge
// edgeOf(x, j) of that list (a self-loop is in its vertex's list twice,
// side by side). What a visitor of the run needs to tell which edge an
// examined entry is. O(V + E) space and time.
class Incidence {
 public:
  Incidence(int V, const std::vector<Edge>& edges)
      : first_(listStarts(V, edges)), edge_(2 * edges.size()) {
    // first_[x] walks through x's range as it fills, and ends at the start
    // of x + 1's range, where it is put back from.
    for (std::size_t e = 0; e < edges.size(); ++e) {
      edge_[first_[edges[e].u]++] = static_cast<int>(e);
      edge_[first_[edges[e].v]++] = static_cast<int>(e);
    }
    for (int x = V; x > 0; --x) first_[x] = first_[x - 1];
    first_[0] = 0;
  }

  // Where each vertex's entries start when the lists are laid out one after
  // another, vertex by vertex; V + 1 of them, the last 2E.
  static std::vector<int> listStarts(int V, const std::vector<Edge>& edges) {
    std::vector<int> first(static_cast<std::size_t>(V) + 1, 0);
    for (const Edge& e : edges) {
      ++first[e.u + 1];
      ++first[e.v + 1];
    }
    for (int x = 0; x < V; ++x) first[x + 1] += first[x];
    return first;
  }

  int degree(int x) const { return first_[x + 1] - first_[x]; }
  int edgeOf(int x, int j) const { return edge_[first_[x] + j]; }

 private:
  std::vector<int> first_;  // first_[x]: where x's entries start in edge_; first_[V] = 2E
  std::vector<int> edge_;   // edge_[first_[x] + j]: the edge of entry j of x's list
};

class Graph {
 public:
  // The key of a vertex that no edge from the tree has reached yet; an edge
  // this heavy or heavier never lowers a key.
  static constexpr int kNoEdgeKey = 1073741823;  // 2^30 - 1

  explicit Graph(int numOfVertices) : Graph(numOfVertices, std::size_t{0}) {}

  // The graph that addEdge(e.u, e.v, e.w) for each edge in order builds,
  // with each list's nodes side by side in memory: the arena gives each
  // list a range of slots of its own, as many as its entries. Vertices of
  // the edges must lie in 0..numOfVertices-1.
  Graph(int numOfVertices, const std::vector<Edge>& edges)
      : Graph(numOfVertices, 2 * edges.size()) {
    std::vector<int> next = Incidence::listStarts(V, edges);  // next[x]: x's next slot
    const auto slots = static_cast<std::size_t>(next.back());
    arena_.placeNodes(std::move(next), slots);
    for (const Edge& e : edges) {
      arena_.nextNodeFor(e.u);
      adj[e.u].emplace_back(e.v, e.w);
      arena_.nextNodeFor(e.v);
      adj[e.v].emplace_back(e.u, e.w);
    }
    arena_.placeNodes({}, 0);
  }

  // The lists are the graph: a copy would be a second graph, never wanted.
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  int vertexCount() const { return V; }

  // Stores the edge in both directions; self-loops and parallel edges are
  // kept as given. u and v must lie in 0..V-1.
  void addEdge(int u, int v, int w) {
    adj[u].emplace_back(v, w);
    adj[v].emplace_back(u, w);
  }

  // The traced run from vertex 0 on standard output. Stops early, leaving
  // std::cout failed, when a write of the trace fails.
  void primMST() const {
    ConsoleTrace trace;
    primMST(trace);
  }

  // Needs V >= 1 and src in 0..V-1.
  template <typename Visitor>
  void primMST(Visitor& visitor, int src = 0) const {
    assert(V >= 1 && src >= 0 && src < V);
    using Entry = std::pair<int, int>;  // (key, vertex): least key first, ties to the lower vertex
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> pq;
    std::vector<int> key(V, kNoEdgeKey);  // key[x]: lightest edge seen from the tree to x
    std::vector<int> parent(V, -1);       // parent[x]: tree end of that edge; -1: none yet
    std::vector<bool> inMST(V, false);    // inMST[x]: an entry for x has left the queue
    std::int64_t totalWeight = 0;         // 64 bits: V-1 keys near 2^30 overflow 32

    pq.emplace(0, src);
    key[src] = 0;
    while (!pq.empty()) {
      const auto [k, u] = pq.top();
      const bool newToTree = !inMST[u];  // else a stale entry: it adds nothing
      if (newToTree) totalWeight += k;
      pq.pop();
      inMST[u] = true;
      visitor.entryTaken(k, u, newToTree);
      for (const auto& [v, weight] : adj[u]) {
        visitor.edgeExamined(u, v, weight, inMST[v], key[v]);
        if (!inMST[v] && weight < key[v]) {
          key[v] = weight;
          pq.emplace(key[v], v);
          parent[v] = u;
          visitor.keyLowered(v, weight, u);
        }
        if (!visitor.pause()) return;
      }
    }
    visitor.treeGrown(parent, src, totalWeight);
  }

 private:
  using List = std::pmr::list<std::pair<int, int>>;

  // One block for the lists and their nodes: taking a node costs no
  // malloc, giving it back costs nothing, and the whole graph goes in a
  // few frees. While the nodes of a whole edge list are placed, each
  // list's come from a range of slots of its own.
  class Arena : public std::pmr::memory_resource {
   public:
    explicit Arena(std::size_t bytes) : block_(bytes) {}
    // next[x]: the first slot of x's range, of `slots` in all; empty: no more placing.
    void placeNodes(std::vector<int> next, std::size_t slots) {
      next_ = std::move(next);
      slotCount_ = slots;
      slots_ = nullptr;
    }
    // The next node asked for is list x's.
    void nextNodeFor(int x) { target_ = x; }

   private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
      const int x = std::exchange(target_, -1);
      if (x < 0 || next_.empty()) return block_.allocate(bytes, alignment);
      if (slots_ == nullptr) {  // a list asks for nothing but its nodes, all of one size
        slotBytes_ = bytes;
        slots_ = static_cast<char*>(block_.allocate(bytes * slotCount_, alignment));
      }
      return slots_ + slotBytes_ * static_cast<std::size_t>(next_[x]++);
    }
    void do_deallocate(void* /*p*/, std::size_t /*bytes*/, std::size_t /*alignment*/) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
      return this == &other;
    }
    std::pmr::monotonic_buffer_resource block_;
    std::vector<int> next_;
    std::size_t slotCount_ = 0;
    char* slots_ = nullptr;
    std::size_t slotBytes_ = 0;
    int target_ = -1;
  };

  // Room for the lists and `entries` nodes in the arena's first block.
  Graph(int numOfVertices, std::size_t entries)
      : V(numOfVertices),
        arena_(static_cast<std::size_t>(numOfVertices) * sizeof(List) +
               entries * (sizeof(std::pair<int, int>) + 2 * sizeof(void*)) + 64),
        adj(static_cast<std::size_t>(numOfVertices), &arena_) {}

  int V;  // vertices are 0..V-1; fixed
  Arena arena_;
  // adj[x]: the (neighbour, weight) entries of x, in insertion order
  std::pmr::vector<List> adj;
};
