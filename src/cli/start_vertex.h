// The vertex that --start S names in a graph file's graph: a name of the
// file, or a number below V written as the file writes its numbers.
//
//   std::string problem;
//   const std::optional<int> src = startVertex("4", graph, path, problem);
//
// O(log V) comparisons of names, or O(|S|) for a number.
// Tested through the program (tests/streams_and_sizes_test.cpp, tests/graph_file_test.cpp).
#pragma once

#include <optional>
#include <string>

#include "file/graph_file.h"

// The vertex that `start` names in `graph`, read from `path`; none, with
// `problem` the message why, when there is none.
std::optional<int> startVertex(const std::string& start, const GraphFile& graph,
                               const std::string& path, std::string& problem);
