// A finished tree held to the cut property (run/tree_check.h).
#include "run/tree_check.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace {

// The pieces joined so far, by union of their roots.
class Pieces {
 public:
  explicit Pieces(std::size_t n) : root_(n) { std::iota(root_.begin(), root_.end(), 0); }
  int find(int x) {
    while (root_[x] != x) x = root_[x] = root_[root_[x]];  // halving the path
    return x;
  }
  // False when a and b were joined already.
  bool join(int a, int b) {
    a = find(a);
    b = find(b);
    if (a == b) return false;
    root_[a] = b;
    return true;
  }

 private:
  std::vector<int> root_;  // root_[x]: x's way to its piece's root; the root is its own
};

std::string named(const RunGraph::Edge& e, std::size_t number) {
  char weight[DecimalWeights::kLongestText];
  char* end = DecimalWeights::write(weight, e.w, DecimalWeights::kMostPlaces);
  while (end[-1] == '0') --end;  // the weight exact, in as few places as it has
  if (end[-1] == '.') --end;
  return "edge " + std::to_string(number + 1) + " (" + std::to_string(e.u) + " - " +
         std::to_string(e.v) + ", weight " + std::string(weight, end) + ")";
}

}  // namespace

std::string minimumTreeFault(const Standing& end, const std::vector<RunGraph::Edge>& edges) {
  if (!end.finished) return "the tree is not grown";
  const std::size_t V = end.parent.size();
  std::vector<bool> inTree(edges.size(), false);
  for (std::size_t x = 0; x < V; ++x) {
    if (static_cast<int>(x) == end.src || !end.inTree(static_cast<int>(x))) continue;
    const int e = end.keyEdge[x];
    const int p = end.parent[x];
    if (e < 0 || static_cast<std::size_t>(e) >= edges.size() || p < 0 || !end.inTree(p) ||
        !((edges[e].u == p && edges[e].v == static_cast<int>(x)) ||
          (edges[e].v == p && edges[e].u == static_cast<int>(x))) ||
        edges[e].w != end.key[x]) {
      return "vertex " + std::to_string(x) + " hangs from its parent by no edge of the graph";
    }
    inTree[e] = true;
  }
  std::vector<std::size_t> order;  // the start's piece's edges, lightest first, tree edges first
  for (std::size_t e = 0; e < edges.size(); ++e) {
    const bool uIn = end.inTree(edges[e].u);
    const bool vIn = end.inTree(edges[e].v);
    if (edges[e].w >= RunGraph::kNoEdgeKey) continue;
    if (uIn != vIn)
      return named(edges[e], e) + " leaves the tree's piece: the tree does not span it";
    if (uIn) order.push_back(e);
  }
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (edges[a].w != edges[b].w) return edges[a].w < edges[b].w;
    if (inTree[a] != inTree[b]) return static_cast<bool>(inTree[a]);
    return a < b;  // so that a fault names the same edge on every machine
  });
  Pieces pieces(V);
  for (const std::size_t e : order) {
    const RunGraph::Edge& edge = edges[e];
    if (inTree[e]) {
      if (!pieces.join(edge.u, edge.v)) return "the tree's " + named(edge, e) + " closes a cycle";
    } else if (pieces.find(edge.u) != pieces.find(edge.v)) {
      return named(edge, e) + " is lighter than a tree edge whose cut it crosses";
    }
  }
  for (std::size_t x = 0; x < V; ++x) {
    if (end.inTree(static_cast<int>(x)) &&
        pieces.find(static_cast<int>(x)) != pieces.find(end.src)) {
      return "the tree does not join " + std::to_string(x) + " to the start";
    }
  }
  return "";
}
