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
// Cost: O(E log E) time and O(V + E) extra space for V vertices and E edges.
// The queue is lazy: a lowered key is pushed as a new entry instead of being
// decreased in place, so up to 1 + 2E entries may wait in it.
//
// Tested byte for byte on hand-worked graphs (tests/trace_test.cpp), and on
// random graphs against Kruskal's algorithm (tests/mst_oracle_test.cpp).
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iostream>
#include <list>
#include <memory>
#include <queue>
#include <string_view>
#include <utility>
#include <vector>

// The trace lines of one step, gathered so that they reach the stream as one
// insertion: formatting each number through the stream cost more than the
// write of the whole step. A step that outgrows the buffer goes out in parts.
class StepText {
 public:
  explicit StepText(std::ostream& out) : out_(out) {}

  template <std::size_t N>
  StepText& operator<<(const char (&literal)[N]) {
    append(std::string_view(literal, N - 1));
    return *this;
  }
  StepText& operator<<(char c) {
    append(std::string_view(&c, 1));
    return *this;
  }
  StepText& operator<<(int number) {
    char digits[11];  // enough for -2147483648
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    return *this;
  }

  // Inserts what has gathered into the stream.
  void send() {
    out_ << std::string_view(text_, size_);
    size_ = 0;
  }

 private:
  void append(std::string_view piece) {
    if (piece.size() > sizeof text_ - size_) {
      send();
      if (piece.size() > sizeof text_) {
        out_ << piece;
        return;
      }
    }
    size_ += piece.copy(text_ + size_, sizeof text_ - size_);
  }

  std::ostream& out_;
  char text_[256]{};      // the longest step, with a key lowered, has 173 characters
  std::size_t size_ = 0;  // text_[0..size_) is gathered, not yet sent
};

class Graph {
 public:
  explicit Graph(int numOfVertices)
      : V(numOfVertices),
        adj(std::make_unique<std::list<std::pair<int, int>>[]>(
            static_cast<std::size_t>(numOfVertices))) {}

  // The lists are the graph: a copy would be a second graph, never wanted.
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  // Stores the edge in both directions; self-loops and parallel edges are
  // kept as given. u and v must lie in 0..V-1.
  void addEdge(int u, int v, int w) {
    adj[u].emplace_back(v, w);
    adj[v].emplace_back(u, w);
  }

  // Needs V >= 1. Stops early, leaving std::cout failed, when a flush of the
  // trace fails: nobody should step through a run whose output is lost.
  void primMST() const {
    using Entry = std::pair<int, int>;  // (key, vertex): least key first, ties to the lower vertex
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> pq;
    const int src = 0;
    std::vector<int> key(V, kNoEdgeKey);  // key[x]: lightest edge seen from the tree to x
    std::vector<int> parent(V, -1);       // parent[x]: tree end of that edge; -1: none yet
    std::vector<bool> inMST(V, false);    // inMST[x]: an entry for x has left the queue
    std::int64_t totalWeight = 0;         // 64 bits: V-1 keys near 2^30 overflow 32
    StepText step(std::cout);             // what the next pause shows

    pq.emplace(0, src);
    key[src] = 0;
    while (!pq.empty()) {
      const auto [k, u] = pq.top();
      if (!inMST[u]) totalWeight += k;  // a stale entry of a tree vertex adds nothing
      pq.pop();
      inMST[u] = true;
      for (const auto& [v, weight] : adj[u]) {
        traceEdgeExamined(step, u, v, weight, inMST[v], key[v]);
        if (!inMST[v] && weight < key[v]) {
          key[v] = weight;
          pq.emplace(key[v], v);
          parent[v] = u;
          traceKeyLowered(step, v, weight, u);
        }
        if (!pauseForKeystroke(step)) return;
      }
    }
    for (int i = 1; i < V; ++i) std::printf("%d - %d\n", parent[i], i);
    std::cout << "\nThe total weight of the spanning tree is " << totalWeight;
  }

 private:
  static constexpr int kNoEdgeKey = 1073741823;  // 2^30 - 1: no edge to the tree seen yet

  static void traceEdgeExamined(StepText& step, int u, int v, int weight, bool vInMST, int vKey) {
    step << "\nu = " << u << ", v = " << v << ", weight=" << weight;
    step << "\ninMST[" << v << "]=" << (vInMST ? '1' : '0') << ", key[" << v << "]=" << vKey;
  }

  static void traceKeyLowered(StepText& step, int v, int newKey, int newParent) {
    step << "\nUpdate: key[" << v << "]=" << newKey;
    step << "\nparent[" << v << "]=" << newParent;
  }

  // Shows everything so far, then waits for one character; at end of input
  // the stream stays at end and each later pause returns at once.
  static bool pauseForKeystroke(StepText& step) {
    step.send();
    if (!std::cout.flush()) return false;
    std::cin.get();
    return true;
  }

  int V;  // vertices are 0..V-1; fixed
  // adj[x]: the (neighbour, weight) entries of x, in insertion order
  std::unique_ptr<std::list<std::pair<int, int>>[]> adj;
};
