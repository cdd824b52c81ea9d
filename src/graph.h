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
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iostream>
#include <list>
#include <memory>
#include <queue>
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
    std::vector<int> key(V, kNoEdgeKey);  // key[x]: weight of the lightest edge seen from the tree to x
    std::vector<int> parent(V, -1);       // parent[x]: tree end of that edge, -1 while there is none
    std::vector<bool> inMST(V, false);    // inMST[x]: an entry for x has left the queue
    std::int64_t totalWeight = 0;       // 64 bits: V-1 keys near 2^30 overflow 32

    pq.emplace(0, src);
    key[src] = 0;
    while (!pq.empty()) {
      const auto [k, u] = pq.top();
      if (!inMST[u]) totalWeight += k;  // a stale entry of a tree vertex adds nothing
      pq.pop();
      inMST[u] = true;
      for (const auto& [v, weight] : adj[u]) {
        traceEdgeExamined(u, v, weight, inMST[v], key[v]);
        if (!inMST[v] && weight < key[v]) {
          key[v] = weight;
          pq.emplace(key[v], v);
          parent[v] = u;
          traceKeyLowered(v, weight, u);
        }
        if (!pauseForKeystroke()) return;
      }
    }
    for (int i = 1; i < V; ++i) std::printf("%d - %d\n", parent[i], i);
    std::cout << "\nThe total weight of the spanning tree is " << totalWeight;
  }

 private:
  static constexpr int kNoEdgeKey = 1073741823;  // 2^30 - 1: no edge to the tree seen yet

  static void traceEdgeExamined(int u, int v, int weight, bool vInMST, int vKey) {
    std::cout << "\nu = " << u << ", v = " << v << ", weight=" << weight;
    std::cout << "\ninMST[" << v << "]=" << (vInMST ? '1' : '0') << ", key[" << v << "]=" << vKey;
  }

  static void traceKeyLowered(int v, int newKey, int newParent) {
    std::cout << "\nUpdate: key[" << v << "]=" << newKey;
    std::cout << "\nparent[" << v << "]=" << newParent;
  }

  // Shows everything so far, then waits for one character; at end of input
  // the stream stays at end and each later pause returns at once.
  static bool pauseForKeystroke() {
    if (!std::cout.flush()) return false;
    std::cin.get();
    return true;
  }

  int V;                                                 // vertices are 0..V-1; fixed
  std::unique_ptr<std::list<std::pair<int, int>>[]> adj;  // adj[x]: (neighbour, weight) entries of x, in insertion order
};
