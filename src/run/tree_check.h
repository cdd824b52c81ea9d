// minimumTreeFault: a finished run's tree held to the defining property of
// a minimum spanning tree, as a textbook's check() holds it: cutting any
// tree edge splits the tree in two, and no edge of the graph across that
// cut is lighter than the edge cut.
//
//   RunRecorder recorder(V, observer);
//   g.primMST(recorder, src);
//   const std::string fault = recorder.check(edges);   // the record's check, then this one
//
// The tree is the start's piece: the vertices that joined it, each with
// its parent and the edge that set its key last (Standing::keyEdge). An
// edge as heavy as the key for none yet never joins a tree, and is left
// out. Every cut at once: an edge (u, v, w) crosses the cut of each tree
// edge on the tree's path from u to v, so no such edge is lighter exactly
// when u and v are joined by tree edges of weights up to w. Taking the
// edges in order of weight, tree edges first among equals, and joining
// the ends of each tree edge taken, each other edge finds its ends joined.
//
// Cost: O(E log E) time, O(V + E) space. Tested on runs checked against
// their own graph and against graphs where the tree is not minimum, and
// on trees broken by hand (tests/run_record_test.cpp).
#pragma once

#include <string>
#include <vector>

#include "run/standing.h"

// Empty when the finished standing's tree is a minimum spanning tree of
// the start's piece of `edges`, the graph the run was made on; else what
// first breaks it.
std::string minimumTreeFault(const Standing& end, const std::vector<RunGraph::Edge>& edges);
