// writeDot: a run's picture as Graphviz DOT, for neato, at a step or
// finished, with every look as StepLooks decides it (look/step_looks.h).
//
//   FrameCapture frame(9);              // std::nullopt: the finished run; 0: before the first step
//   ... g.primMST(recorder, src) ...
//   writeDot(std::cout, StepLooks(V, edges, names, frame.steps()), frame.shown());
//   writeGraphDot(std::cout, looks, src);   // the graph alone, for an exam sheet
//
// Every picture of one graph has the same statements, in the same order,
// with nodes of one fixed size and a caption of one fixed size and number
// of lines: only colours, styles, widths and texts differ, so neato lays
// every frame out alike, and a page can turn one drawing into any frame by
// changing those alone (write/page_writer.h). Edges are straight (fanned
// out where they are parallel), and each weight sits on a white box, so no
// line strikes it through.
//
// Cost: O(V + E + queue). Tested by rendering it with neato and reading
// the drawing back (tests/run_picture_test.cpp).
//
// The graph alone has every statement and size of a frame but the caption,
// which neato places after the vertices, so its vertices sit where every
// frame puts them; it says nothing of a run but which vertex is the start.
#pragma once

#include <ostream>

#include "look/step_looks.h"
#include "run/standing.h"

// `withCaption`: false for the page, whose panel says all the caption says;
// the caption's room is then left out, and the layout is the same.
void writeDot(std::ostream& out, const StepLooks& looks, const Standing& s,
              bool withCaption = true);
// The graph alone, black on white: names and weights, the start's double circle.
void writeGraphDot(std::ostream& out, const StepLooks& looks, int src);
