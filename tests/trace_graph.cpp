// trace-graph: runs primMST over a graph given on the command line, so that
// tests can trace any graph in a process of its own, with its own streams.
//
//   trace-graph V [u v w]...     e.g. trace-graph 3 0 1 4 1 2 8
//
// Every argument is a whole number within the range of int; V is at least 1
// and every endpoint lies in 0..V-1. Exits 0 when the output was written, 1
// when it was not, 2 with a usage line on standard error for anything else,
// before any graph is built.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <vector>

#include "graph.h"

namespace {

std::optional<int> wholeNumber(const char* text) {
  int value = 0;
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, value);
  if (error != std::errc() || stop != end || stop == text) return std::nullopt;
  return value;
}

// The numbers after V, checked as a graph of V vertices needs them.
std::optional<std::vector<int>> edgeTriples(int V, int argc, char** argv) {
  std::vector<int> numbers;
  for (int i = 2; i < argc; ++i) {
    const std::optional<int> n = wholeNumber(argv[i]);
    const bool isEndpoint = (i - 2) % 3 != 2;
    if (!n || (isEndpoint && (*n < 0 || *n >= V))) return std::nullopt;
    numbers.push_back(*n);
  }
  return numbers;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<int> V = argc >= 2 ? wholeNumber(argv[1]) : std::nullopt;
  const std::optional<std::vector<int>> edges =
      V && *V >= 1 && (argc - 2) % 3 == 0 ? edgeTriples(*V, argc, argv) : std::nullopt;
  if (!edges) {
    std::fprintf(stderr, "usage: trace-graph V [u v w]...  (whole numbers; 0 <= u, v < V)\n");
    return 2;
  }
  Graph g(*V);
  for (std::size_t i = 0; i < edges->size(); i += 3) {
    g.addEdge((*edges)[i], (*edges)[i + 1], (*edges)[i + 2]);
  }
  g.primMST();
  return std::fflush(stdout) == 0 && std::cout ? 0 : 1;
}
