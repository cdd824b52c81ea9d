// The limits of what prim-trace-file makes at once: a page holds a run of
// at most so many steps on a graph of at most so many vertices, in at most
// so many bytes (the slides' own limits are beamer_writer.h's); a run is
// counted, and its page's bytes bounded, before anything of it is drawn.
//
//   StepCounter counter(kPageSteps);
//   g.primMST(counter, src);           // counter.steps > kPageSteps: too long
//   pageBytesAtMost(bytesBesidesTheDrawing, V, E) > kPageBytes: too large
//
// Counting costs the run itself, stopped one step past the limit.
// Tested through the program (tests/streams_and_sizes_test.cpp).
#pragma once

#include <cstddef>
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

// The largest page, in bytes. Measured with headless Chromium 156
// (/usr/bin/chromium, driven by playwright-core), opening pages of stars
// with a parallel edge to each leaf, whose bytes are nearly all the
// exercise's data, then Your turn: 8 MiB opened (its first position line
// shown) in 0.34 s, 38 MiB in 0.9 s, 62 MiB in 1.3 s, 130 MiB in 2.3 s,
// 444 MiB in 7.2 s, Your turn's first question 0.1-0.2 s later; the
// browser's processes held 1.1 GiB all told at 8 MiB, 1.3 GiB at 62 MiB
// and 2.6 GiB at 444 MiB. At 855 MiB the page took 20 s to open and Your
// turn failed ("Unexpected end of JSON input": past what one script's text
// holds). 64 MiB opens in about a second, with room left for a slower
// machine or a phone.
inline constexpr std::size_t kPageBytes = std::size_t{64} << 20;

// Most bytes that neato's drawing of a page takes, from its <svg> on: a
// vertex's group is at most 558 bytes and an edge's 521, measured on 5,000
// vertices of 32-character names and 5,500 edges of 9-place weights, the
// largest coordinates a page's layout reaches; the rest, the <svg> and its
// outer group, 403. Twice that, so that the bound holds for any graph a page
// may draw, at any size of neato's layout.
inline constexpr std::size_t kDrawingBytesPerVertex = 1024;
inline constexpr std::size_t kDrawingBytesPerEdge = 1024;
inline constexpr std::size_t kDrawingBytesBesides = 4096;

// Most bytes of a page whose every part but the drawing takes `withoutDrawing`,
// with a drawing of V vertices and E edges.
inline std::size_t pageBytesAtMost(std::size_t withoutDrawing, int V, std::size_t E) {
  return withoutDrawing + kDrawingBytesBesides +
         static_cast<std::size_t>(V) * kDrawingBytesPerVertex + E * kDrawingBytesPerEdge;
}
