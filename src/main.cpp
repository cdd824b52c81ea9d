// prim-trace: steps through Prim's algorithm on a built-in 9-vertex graph.
//
//   prim-trace               each character typed (Enter too) releases one step
//   prim-trace < /dev/null   the whole run at once
//
// Prints the trace of every examined adjacency entry, the tree as
// "parent - vertex" lines and its total weight (37). Exits 0, or 1 with a
// message on standard error when standard output cannot be written or
// memory runs out.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "graph.h"
#include "write/console_trace.h"  // g.primMST() runs on the console
#include "write/output.h"

int main() {
  keepRoomForOutOfMemory("prim-trace");
  readInputByTheByte();
  try {
    const int V = 9;
    Graph g(V);
    // The order of the calls fixes the order of every adjacency list, and so of the trace.
    g.addEdge(0, 1, 4);
    g.addEdge(0, 7, 8);
    g.addEdge(1, 2, 8);
    g.addEdge(1, 7, 11);
    g.addEdge(2, 3, 7);
    g.addEdge(2, 8, 2);
    g.addEdge(2, 5, 4);
    g.addEdge(3, 4, 9);
    g.addEdge(3, 5, 14);
    g.addEdge(4, 5, 10);
    g.addEdge(5, 6, 2);
    g.addEdge(6, 7, 1);
    g.addEdge(6, 8, 6);
    g.addEdge(7, 8, 7);
    g.primMST();
    // The last lines are still buffered; a failure to write them must not pass as success.
    return finishOutput("prim-trace");
  } catch (const std::bad_alloc&) {
    std::fflush(stdout);  // the steps shown so far come before the line that ends them
    std::fprintf(stderr, "prim-trace: the run ran out of memory: %s\n", std::strerror(ENOMEM));
    return 1;
  }
}
