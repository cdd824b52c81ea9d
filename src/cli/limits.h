// The limits of what prim-trace-file makes at once: a page holds a run of
// at most so many steps on a graph of at most so many vertices (the slides'
// own limits are beamer_writer.h's), and a run is counted against them
// before anything of it is drawn.
//
//   StepCounter counter(kPageSteps);
//   g.primMST(counter, src);           // counter.steps > kPageSteps: too long
//
// Counting costs the run itself, stopped one step past the limit.
// Tested through the program (tests/streams_and_sizes_test.cpp).
#pragma once

#include <cstdint>

#include "run/standing.h"

// Counts the steps of a run, and does nothing else; past `limit` it stops
// the run, whose steps may be as many as the square of its edges.
struct StepCounter : RunGraph::Visitor {
  explicit StepCounter(std::int64_t limit) : limit(limit) {}
  const std::int64_t limit;
  std::int64_t steps = 0;  // the steps so far, at most limit + 1
  bool pause() { return ++steps <= limit; }
};

// The largest page: past these a browser takes minutes and gigabytes to
// open it, where --dot=N draws any one step at once.
inline constexpr std::int64_t kPageSteps = 20000;
inline constexpr int kPageVertices = 5000;
