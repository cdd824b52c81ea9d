// The programs under test, and how to hand a graph to trace-graph.
#pragma once

#include <string>
#include <vector>

struct Edge {
  int u, v, w;
};

inline const std::string kPrimTrace = PRIM_TRACE_EXE;

inline std::vector<std::string> traceGraphCommand(int V, const std::vector<Edge>& edges) {
  std::vector<std::string> argv = {TRACE_GRAPH_EXE, std::to_string(V)};
  for (const Edge& e : edges) {
    for (int x : {e.u, e.v, e.w}) argv.push_back(std::to_string(x));
  }
  return argv;
}

inline std::string joined(const std::vector<std::string>& pieces) {
  std::string all;
  for (const std::string& p : pieces) all += p;
  return all;
}
