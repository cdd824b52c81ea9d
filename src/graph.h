// Graph: an undirected weighted graph kept as adjacency lists, and Prim's
// minimum spanning tree grown over it with a binary-heap queue. Its
// weights are whole numbers, or, as Graph<DecimalWeights>, decimals kept
// exactly (weights.h).
//
//   Graph g(3);
//   g.addEdge(0, 1, 4);
//   g.addEdge(1, 2, 8);
//   g.primMST();           // the traced run from vertex 0, on the console
//
// primMST() is the run as prim-trace shows it: a trace of every adjacency
// entry examined, a wait for one byte of input after each, then the tree as
// "parent - vertex" lines and its weight. It hands the run to the console's
// writer, traceOnConsole (write/console_trace.h, which its caller includes):
// the graph knows no writer, and whoever only reads graphs compiles none.
// primMST(visitor, src) is the same run from vertex src, each of its
// events handed to a visitor of one's own. A visitor derives from
// Graph::Visitor, whose events do nothing, and writes only those it uses:
//   entryTaken(entry, newToTree)       an entry left the queue; its vertex
//                                      is now in the tree. The first is (0, src).
//   edgeExamined(arc, vInMST, vKey)    an adjacency entry, before it is handled
//   keyLowered(v, newKey, newParent)   and a new entry (newKey, v) is pushed
//   pause() -> bool                    after every examined entry; false ends the run
//   treeGrown(parent, src, total)      the queue ran empty
//
// The queue is lazy: a lowered key is pushed as a new entry, never changed
// in place, and every entry taken walks its vertex's whole list, stale ones
// included. For V vertices and E edges the queue holds at most 1 + E
// entries (an edge lowers a key at most once, from whichever end joins the
// tree first). A vertex x of degree d(x) other than src is taken once per
// fall of its key, k(x) times, so the run examines d(src) + sum d(x) * k(x)
// adjacency entries, in O(that + E log E) time and O(V + E) extra space.
// That is 2E when every key falls once, and Theta(V * E) at worst: a
// complete graph whose keys fall at every new tree vertex (160 vertices
// make about two million examined entries).
//
// The lists' nodes come from one arena that the graph owns, and go with it.
// A graph made from a whole edge list lays each vertex's nodes out side by
// side, so that walking a list reads memory in order; asked to, it also
// keeps which edge of the list each adjacency entry comes from, 4 bytes an
// entry, and hands that number to the visitor with the entry.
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

#include "weights.h"

template <typename Weights>
class Graph;

// The run of `g` from vertex 0 as prim-trace shows it, defined with the
// console's writer (write/console_trace.h).
template <typename Weights>
void traceOnConsole(const Graph<Weights>& g);

template <typename Weights = WholeWeights>
class Graph {
 public:
  using Weight = typename Weights::Weight;
  using Total = typename Weights::Total;

  // The key of a vertex that no edge from the tree has reached yet; an edge
  // this heavy or heavier never lowers a key.
  static constexpr Weight kNoEdgeKey = Weights::kNoEdgeKey;

  // An edge between u and v of weight w, as a graph file or a caller lists it.
  struct Edge {
    int u, v;
    Weight w;
    bool operator==(const Edge& o) const { return u == o.u && v == o.v && w == o.w; }
  };

  // An adjacency entry of u's list as the run walks it: the edge to v.
  struct Arc {
    int u, v;
    Weight weight;
    int edge;  // its number in the edge list the graph was made from; -1: not kept
  };

  // An entry of the queue. The least leaves first: the lower key, and on
  // equal keys the lower vertex.
  struct QueueEntry {
    Weight key;
    int vertex;
    bool operator<(const QueueEntry& o) const {
      return key < o.key || (key == o.key && vertex < o.vertex);
    }
    bool operator>(const QueueEntry& o) const { return o < *this; }
    bool operator==(const QueueEntry& o) const { return key == o.key && vertex == o.vertex; }
  };

  // The events of a run, each doing nothing.
  struct Visitor {
    void entryTaken(const QueueEntry& /*entry*/, bool /*newToTree*/) {}
    void edgeExamined(const Arc& /*arc*/, bool /*vInMST*/, Weight /*vKey*/) {}
    void keyLowered(int /*v*/, Weight /*newKey*/, int /*newParent*/) {}
    bool pause() { return true; }
    void treeGrown(const std::vector<int>& /*parent*/, int /*src*/, Total /*totalWeight*/) {}
  };

  enum class EdgeNumbers { Drop, Keep };

  explicit Graph(int numOfVertices) : Graph(numOfVertices, std::size_t{0}) {}

  // The graph that addEdge(e.u, e.v, e.w) for each edge in order builds,
  // with each list's nodes side by side in memory: the arena gives each
  // list a range of slots of its own, as many as its entries, and slot s
  // holds the entry whose edge is edgeOfSlot_[s]. Vertices of the edges
  // must lie in 0..numOfVertices-1.
  Graph(int numOfVertices, const std::vector<Edge>& edges, EdgeNumbers numbers = EdgeNumbers::Drop)
      : Graph(numOfVertices, 2 * edges.size()) {
    std::vector<int> next(static_cast<std::size_t>(V) + 1, 0);  // next[x]: x's next slot
    for (const Edge& e : edges) {
      ++next[e.u + 1];
      ++next[e.v + 1];
    }
    for (int x = 0; x < V; ++x) next[x + 1] += next[x];
    if (numbers == EdgeNumbers::Keep) {
      firstSlot_ = next;
      edgeOfSlot_.resize(2 * edges.size());
    }
    const auto slots = static_cast<std::size_t>(next.back());
    arena_.placeNodes(std::move(next), slots);
    const bool numbered = numbers == EdgeNumbers::Keep;
    const auto place = [&](int from, int to, Weight w, std::size_t edge) {
      const int slot = arena_.nextNodeFor(from);
      adj[from].emplace_back(to, w);
      if (numbered) edgeOfSlot_[slot] = static_cast<int>(edge);
    };
    for (std::size_t i = 0; i < edges.size(); ++i) {
      place(edges[i].u, edges[i].v, edges[i].w, i);
      place(edges[i].v, edges[i].u, edges[i].w, i);
    }
    arena_.placeNodes({}, 0);
  }

  // The lists are the graph: a copy would be a second graph, never wanted.
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  int vertexCount() const { return V; }

  // Stores the edge in both directions; self-loops and parallel edges are
  // kept as given. u and v must lie in 0..V-1.
  void addEdge(int u, int v, Weight w) {
    adj[u].emplace_back(v, w);
    adj[v].emplace_back(u, w);
  }

  // Hands u's entries, in list order, to f(arc) until f returns false;
  // false if it did. The other queues' runs walk the lists through it.
  template <typename F>
  bool forEachArc(int u, F&& f) const {
    const int* edgeOf = edgeOfSlot_.empty() ? nullptr : edgeOfSlot_.data() + firstSlot_[u];
    for (const auto& [v, weight] : adj[u]) {
      if (!f(Arc{u, v, weight, edgeOf != nullptr ? *edgeOf++ : -1})) return false;
    }
    return true;
  }

  // The traced run from vertex 0 on standard output. Stops early, leaving
  // std::cout failed, when a write of the trace fails.
  void primMST() const { traceOnConsole(*this); }

  // Needs V >= 1 and src in 0..V-1.
  template <typename RunVisitor>
  void primMST(RunVisitor& visitor, int src = 0) const {
    assert(V >= 1 && src >= 0 && src < V);
    std::priority_queue<QueueEntry, std::vector<QueueEntry>, std::greater<>> pq;
    std::vector<Weight> key(static_cast<std::size_t>(V),
                            kNoEdgeKey);  // key[x]: lightest edge seen from the tree to x
    std::vector<int> parent(static_cast<std::size_t>(V),
                            -1);  // parent[x]: tree end of that edge; -1: none yet
    std::vector<bool> inMST(static_cast<std::size_t>(V),
                            false);  // inMST[x]: an entry for x has left the queue
    Total totalWeight = 0;           // of the keys with which vertices joined the tree

    pq.push({0, src});
    key[src] = 0;
    while (!pq.empty()) {
      const QueueEntry taken = pq.top();
      const int u = taken.vertex;
      const bool newToTree = !inMST[u];  // else a stale entry: it adds nothing
      if (newToTree) totalWeight += taken.key;
      pq.pop();
      inMST[u] = true;
      visitor.entryTaken(taken, newToTree);
      const int* edgeOf = edgeOfSlot_.empty() ? nullptr : edgeOfSlot_.data() + firstSlot_[u];
      for (const auto& [v, weight] : adj[u]) {
        visitor.edgeExamined({u, v, weight, edgeOf != nullptr ? *edgeOf++ : -1}, inMST[v], key[v]);
        if (!inMST[v] && weight < key[v]) {
          key[v] = weight;
          pq.push({key[v], v});
          parent[v] = u;
          visitor.keyLowered(v, weight, u);
        }
        if (!visitor.pause()) return;
      }
    }
    visitor.treeGrown(parent, src, totalWeight);
  }

 private:
  using List = std::pmr::list<std::pair<int, Weight>>;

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
    // The next node asked for is list x's; returns the slot it goes in.
    int nextNodeFor(int x) {
      target_ = x;
      return next_[x];
    }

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
               entries * (sizeof(std::pair<int, Weight>) + 2 * sizeof(void*)) + 64),
        adj(static_cast<std::size_t>(numOfVertices), &arena_) {}

  int V;  // vertices are 0..V-1; fixed
  Arena arena_;
  // adj[x]: the (neighbour, weight) entries of x, in insertion order
  std::pmr::vector<List> adj;
  // When the edge numbers are kept: x's entries are in slots
  // firstSlot_[x] .. firstSlot_[x + 1] - 1, in list order, and the entry in
  // slot s comes from edge edgeOfSlot_[s]. Both empty otherwise.
  std::vector<int> firstSlot_;
  std::vector<int> edgeOfSlot_;
};
