// writeDot: a run's picture as Graphviz DOT, for neato, at a step or
// finished, with every look as StepLooks decides it (look/step_looks.h).
//
//   FrameCapture frame(9);              // 0 for the finished run (run/frame_capture.h)
//   ... g.primMST(recorder, src) ...
//   writeDot(std::cout, StepLooks(V, edges, names, frame.steps()), frame.shown());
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
#pragma once

#include <ostream>

#include "look/step_looks.h"
#include "run/standing.h"

// `withCaption`: false for the page, whose panel says all the caption says;
// the caption's room is then left out, and the layout is the same.
void writeDot(std::ostream& out, const StepLooks& looks, const Standing& s,
              bool withCaption = true);
