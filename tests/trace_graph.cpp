// trace-graph: runs primMST over a graph given on the command line, so that
// tests can trace any graph in a process of its own, with its own streams.
//
//   trace-graph V [u v w]...     e.g. trace-graph 3 0 1 4 1 2 8
//
// Exits 0 when the output was written, 1 when it was not, 2 on bad arguments.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "graph.h"

int main(int argc, char** argv) {
  if (argc < 2 || (argc - 2) % 3 != 0) {
    std::fprintf(stderr, "usage: trace-graph V [u v w]...\n");
    return 2;
  }
  Graph g(std::stoi(argv[1]));
  for (int i = 2; i < argc; i += 3) {
    g.addEdge(std::stoi(argv[i]), std::stoi(argv[i + 1]), std::stoi(argv[i + 2]));
  }
  g.primMST();
  return std::fflush(stdout) == 0 && std::cout ? 0 : 1;
}
