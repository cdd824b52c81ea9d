// The programs under test, and graph files to hand them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// An edge as a test writes it into a graph file.
struct WeightedEdge {
  int u, v, w;
};

inline const std::string kPrimTrace = PRIM_TRACE_EXE;
inline const std::string kPrimTraceFile = PRIM_TRACE_FILE_EXE;
inline const std::string kExamples = EXAMPLES_DIR;  // examples/, with no '/' at its end

// A random connected graph: a tree that joins the V vertices (each hangs
// from an earlier one), then random edges up to E; weights 1 to 30.
// mt19937 and a plain modulo give the same graph everywhere.
std::vector<WeightedEdge> randomConnectedEdges(int V, int E, unsigned seed);

// The graph in the file format: "V E", then one "u v w" line per edge.
std::string graphFileText(int V, const std::vector<WeightedEdge>& edges);

// A new file holding `text` in this test program's scratch folder, which
// goes when the program ends; its path. `name` starts the file's name.
std::string scratchFile(std::string_view text, std::string_view name = "graph");

// prim-trace-file on a new scratch file of the graph.
std::vector<std::string> traceFileCommand(int V, const std::vector<WeightedEdge>& edges);

// The whole content of a file; a test fails where it cannot be read.
std::string fileContent(const std::string& path);

// A file's name as a test's name, which may hold only letters, digits and
// '_': "two-pieces.txt" gives "twopieces".
std::string testNameOf(std::string_view fileName);

inline std::string joined(const std::vector<std::string>& pieces) {
  std::string all;
  for (const std::string& p : pieces) all += p;
  return all;
}
