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
// Tested byte for byte on hand-worked graphs, through pipes, files and a
// terminal (tests/trace_test.cpp), and on random graphs against Kruskal's
// algorithm (tests/mst_oracle_test.cpp).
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
    StepText step;                        // what the next pause shows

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
  // The trace lines of one step, gathered so that they reach std::cout as one
  // insertion: formatting each number through the stream costs more than the
  // write of the whole step. The text's capacity carries over from step to step.
  class StepText {
   public:
    StepText& operator<<(std::string_view text) {
      text_ += text;
      return *this;
    }
    StepText& operator<<(int number) {
      char digits[std::numeric_limits<int>::digits10 + 2];  // every digit, and a sign
      const char* end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
      return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
    }
    StepText& operator<<(char) = delete;  // would print as a number

    void sendTo(std::ostream& out) {
      out << text_;
      text_.clear();
    }

   private:
    std::string text_;  // gathered since the last sendTo
  };

  static constexpr int kNoEdgeKey = 1073741823;  // 2^30 - 1: no edge to the tree seen yet

  static void traceEdgeExamined(StepText& step, int u, int v, int weight, bool vInMST, int vKey) {
    step << "\nu = " << u << ", v = " << v << ", weight=" << weight;
    step << "\ninMST[" << v << "]=" << (vInMST ? "1" : "0") << ", key[" << v << "]=" << vKey;
  }

  static void traceKeyLowered(StepText& step, int v, int newKey, int newParent) {
    step << "\nUpdate: key[" << v << "]=" << newKey;
    step << "\nparent[" << v << "]=" << newParent;
  }

  // Shows everything so far, then waits for one character; at end of input
  // the stream stays at end and each later pause returns at once.
  static bool pauseForKeystroke(StepText& step) {
    step.sendTo(std::cout);
    if (!std::cout.flush()) return false;
    std::cin.get();
    return true;
  }

  int V;  // vertices are 0..V-1; fixed
  // adj[x]: the (neighbour, weight) entries of x, in insertion order
  std::unique_ptr<std::list<std::pair<int, int>>[]> adj;
};
