// Graphs for the in-process tests of a run's record and words, as the
// record holds them: decimal weights, in billionths.
#pragma once

#include <vector>

#include "run/standing.h"

// A weight of `n` and `billionths`: weight(0, 350'000'000) is 0.35.
constexpr RunGraph::Weight weight(long long n, long long billionths = 0) {
  return n * DecimalWeights::kUnit + billionths;
}

// The built-in graph's edges, in the order prim-trace adds them.
inline std::vector<RunGraph::Edge> builtInEdges() {
  const int edges[14][3] = {{0, 1, 4}, {0, 7, 8}, {1, 2, 8}, {1, 7, 11}, {2, 3, 7},
                            {2, 8, 2}, {2, 5, 4}, {3, 4, 9}, {3, 5, 14}, {4, 5, 10},
                            {5, 6, 2}, {6, 7, 1}, {6, 8, 6}, {7, 8, 7}};
  std::vector<RunGraph::Edge> list;
  for (const auto& e : edges) list.push_back({e[0], e[1], weight(e[2])});
  return list;
}
