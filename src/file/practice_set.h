// Practice sets: graphs made for practising Prim's algorithm by hand, as
// graph files, drawn from a seed so that a teacher can make a set again.
//
//   const std::vector<std::string> texts = practiceGraphTexts(10, 42);
//   // texts[0]: "# Practice graph 1 of seed 42 ...\n7 10\nA B 4\n..."
//
// Each graph has 6 to 9 vertices named A, B, C, ... (letters, so that a
// vertex is never taken for a weight), whole weights 1 to 20, no loop and
// no parallel edge, and is connected. Its run from A holds the three cases
// worth practising (PracticeCases); a graph that lacks one is drawn again,
// and so is one that is alike to an earlier graph of the set. The text is a
// graph file with a "V E" line and the edges sorted by their ends, which
// the ordinary reader reads with A as vertex 0, B as 1, and so on.
//
// The draws come from std::mt19937_64, whose output the C++ standard fixes,
// bounded by rejection rather than by a library's distribution, so that one
// seed gives the same bytes with every compiler and library. Graph i of a
// seed is the same in every set of at least i graphs.
//
// Cost: O(V^2) a draw; about 3 draws a graph kept, measured over 3000
// graphs. Tested on many seeds, each graph read back by the reader and
// judged by a run of its own (tests/practice_test.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graph.h"

inline constexpr int kDefaultPracticeGraphs = 10;
inline constexpr int kMostPracticeGraphs = 50;
inline constexpr int kFewestPracticeVertices = 6;
inline constexpr int kMostPracticeVertices = 9;
inline constexpr int kLightestPracticeWeight = 1;
inline constexpr int kHeaviestPracticeWeight = 20;

// What a run from vertex 0 holds of the cases a practice graph must have.
struct PracticeCases {
  bool staleTaken = false;  // an entry left the queue whose vertex was in the tree already
  bool liveTie = false;  // a live entry left the queue, and the next to leave is live, of its key
  bool keyKept = false;  // an examined entry left the key of a vertex outside the tree as it was
  bool all() const { return staleTaken && liveTie && keyKept; }
};

// The cases the run of `g` from vertex 0 holds.
PracticeCases practiceCases(const Graph<>& g);

// The texts of `count` practice graph files, 1 to kMostPracticeGraphs, drawn from `seed`.
std::vector<std::string> practiceGraphTexts(int count, std::uint64_t seed);
