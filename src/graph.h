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
// primMST(visitor) is the same run with its events handed to a visitor of
// one's own instead (the console trace above is one such visitor):
//   entryTaken(key, u, newToTree)   an entry left the queue; u is now in the tree
//   edgeExamined(u, v, weight, vInMST, vKey)   before the entry is handled
//   keyLowered(v, newKey, newParent)
//   pause() -> bool                 after every examined entry; false ends the run
//   treeGrown(parent, totalWeight)  the queue ran empty
//
// Cost, for V vertices and E edges: O(V + E) extra space; the queue holds at
// most 1 + E entries: the start, and one per lowered key (an edge lowers a
// key at most once, from whichever end joins the tree first). The queue is
// lazy: a lowered key is pushed as a new entry, and every entry taken walks
// its vertex's whole list, stale ones included. A vertex x of degree d(x)
// other than 0 is taken once per fall of its key, k(x) times, so the run
// examines d(0) + sum d(x) * k(x) adjacency entries, each a pause and two
// to four trace lines, in O(that + E log E) time. That is 2E when every key
// falls once, and Theta(V * E) at worst: a complete graph whose keys fall at
// every new tree vertex (160 vertices make about two million examined entries).
//
// Tested byte for byte on hand-worked graphs, through pipes, regular files
// and a terminal (tests/trace_test.cpp), and on random graphs against
// Kruskal's algorithm (tests/mst_oracle_test.cpp).
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <list>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Graph {
 public:
  // The key of a vertex that no edge from the tree has reached yet; an edge
  // this heavy or heavier never lowers a key.
  static constexpr int kNoEdgeKey = 1073741823;  // 2^30 - 1

  explicit Graph(int numOfVertices)
      : V(numOfVertices),
        adj(std::make_unique<std::list<std::pair<int, int>>[]>(
            static_cast<std::size_t>(numOfVertices))) {}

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

  // Needs V >= 1. Stops early, leaving std::cout failed, when a flush of the
  // trace fails: nobody should step through a run whose output is lost.
  void primMST() const {
    ConsoleTrace trace;
    primMST(trace);
  }

  template <typename Visitor>
  void primMST(Visitor& visitor) const {
    using Entry = std::pair<int, int>;  // (key, vertex): least key first, ties to the lower vertex
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> pq;
    const int src = 0;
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
    visitor.treeGrown(parent, totalWeight);
  }

 private:
  // The run as text on standard output, one step at a time. Each step's
  // lines are gathered and reach std::cout as one insertion: formatting each
  // number through the stream costs more than the write of the whole step.
  class ConsoleTrace {
   public:
    void entryTaken(int /*key*/, int /*u*/, bool /*newToTree*/) {}

    void edgeExamined(int u, int v, int weight, bool vInMST, int vKey) {
      *this << "\nu = " << u << ", v = " << v << ", weight=" << weight;
      *this << "\ninMST[" << v << "]=" << (vInMST ? "1" : "0") << ", key[" << v << "]=" << vKey;
    }

    void keyLowered(int v, int newKey, int newParent) {
      *this << "\nUpdate: key[" << v << "]=" << newKey;
      *this << "\nparent[" << v << "]=" << newParent;
    }

    // Shows the step, then waits for one character; at end of input the
    // stream stays at end and each later pause returns at once.
    bool pause() {
      std::cout << step_;
      step_.clear();
      if (!std::cout.flush()) return false;
      std::cin.get();
      return true;
    }

    void treeGrown(const std::vector<int>& parent, std::int64_t totalWeight) {
      for (std::size_t i = 1; i < parent.size(); ++i) {
        std::printf("%d - %d\n", parent[i], static_cast<int>(i));
      }
      std::cout << "\nThe total weight of the spanning tree is " << totalWeight;
    }

   private:
    ConsoleTrace& operator<<(std::string_view text) {
      step_ += text;
      return *this;
    }
    ConsoleTrace& operator<<(int number) {
      char digits[std::numeric_limits<int>::digits10 + 2];  // every digit, and a sign
      const char* end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
      return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
    }
    ConsoleTrace& operator<<(char) = delete;  // would print as a number

    std::string step_;  // the lines since the last pause; its capacity carries over
  };

  int V;  // vertices are 0..V-1; fixed
  // adj[x]: the (neighbour, weight) entries of x, in insertion order
  std::unique_ptr<std::list<std::pair<int, int>>[]> adj;
};
